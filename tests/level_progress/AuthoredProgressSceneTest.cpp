// The progress display, set icons and flip-book as a scene file authors them: colours, lists of
// images and sprites and references by their field names.
#include <gtest/gtest.h>

#include "engine/core/SceneFile.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiModule.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/feedback/ClickerAnim.h"
#include "game/feedback/FeedbackComponents.h"
#include "game/feedback/LevelProgressIconChanger.h"
#include "game/feedback/LevelProgressUi.h"
#include "game/track/LevelSetManager.h"
#include "game/track/TrackComponents.h"
#include "support/LoopFixture.h"
#include "support/SaveFolder.h"

namespace rollworks::testing {
namespace {

// One set of two builds with one indicator for each. References to nodes and components are
// written as node paths from the root, such as "Progress/Dot 0", while sprites are plain names.
// The complete colour carries an alpha of 80 so the test can tell whether it is used.
constexpr const char* kScene = R"({
  "nodes": [
    {"name": "Save", "components": [{"type": "SaveAndLoadManager"}]},
    {"name": "Sets", "components": [{"type": "LevelSetManager", "fields": {"getItemsFromChildren": true}}], "children": [
      {"name": "Set 0", "components": [{"type": "Set", "fields": {"getItemsFromChildren": true}}], "children": [
        {"name": "Build 0", "components": [{"type": "Build"}]},
        {"name": "Build 1", "components": [{"type": "Build"}]}
      ]}
    ]},
    {"name": "Progress", "components": [{"type": "LevelProgressUi", "fields": {
      "openBuildColor": "#FF0000", "completeBuildColor": "#00FF0080", "levelSetManager": "Sets",
      "imagesIndicators": ["Progress/Dot 0", "Progress/Dot 1"]
    }}], "children": [
      {"name": "Dot 0", "components": [{"type": "Image"}]},
      {"name": "Dot 1", "components": [{"type": "Image"}]}
    ]},
    {"name": "Icons", "components": [{"type": "LevelProgressIconChanger", "fields": {
      "currentlevelImage": "Icons/Current", "nextlevelImage": "Icons/Next", "levelSprites": ["box0", "box1"]
    }}], "children": [
      {"name": "Current", "components": [{"type": "Image"}]},
      {"name": "Next", "components": [{"type": "Image"}]}
    ]},
    {"name": "Clicker", "components": [{"type": "Image"}, {"type": "ClickerAnim", "fields": {
      "secondsBetweenAnimationFrames": 0.25, "clickerSpritesAnimationArray": ["hand0", "hand1"], "clickerImage": "Clicker"
    }}]}
  ]
})";

// Loads the scene text into the fixture's live scene, so the components run in its frames just as
// ones built in code do.
class AuthoredProgressSceneTest : public LoopFixture {
protected:
    AuthoredProgressSceneTest() {
        // The scene text names its components by type, so the types have to be registered before
        // it is loaded.
        RegisterUiComponents();
        RegisterCoreComponents();
        RegisterTrackComponents();
        RegisterFeedbackComponents();
    }
    template <class T>
    T& Get(const char* path) {
        // Both the path and the component must exist, as neither lookup is checked; call this only
        // after the load has been asserted to succeed.
        return *scene->Find(path)->GetComponent<T>();
    }

    SaveFolder folder;
    TemplateLibrary templates;
};

TEST_F(AuthoredProgressSceneTest, DisplayIconsAndFlipBookLoadByTheirFieldNames) {
    const SceneLoadResult result = SceneFile::LoadText(kScene, "progress.json", *scene, templates);
    ASSERT_TRUE(result.ok()) << result.error.ToString();
    // The components get a frame to start before their effect on the images is read.
    Frames(1);
    // Nothing has been saved yet, so the first set is current: its icon is box0 and the next one
    // is box1.
    EXPECT_EQ(Get<Image>("Icons/Current").sprite, "box0");
    EXPECT_EQ(Get<Image>("Icons/Next").sprite, "box1");
    EXPECT_EQ(Get<Image>("Clicker").sprite, "hand0");

    // Build 1 is saved as unlocked before the move, so that the indicators read the new value when
    // the build changes.
    SaveAndLoadManager::SaveCompletedBuildsInTheSet(0, 1);
    Get<LevelSetManager>("Sets").MoveToNextBuild();
    // Build 1 is now on show and takes the open colour, leaving build 0 with the complete one. Its
    // alpha is 1 although the scene says 80, because the display uses only the red, green and blue
    // of the authored colours.
    EXPECT_EQ(Get<Image>("Progress/Dot 0").color, Color(0, 1, 0, 1));
    EXPECT_EQ(Get<Image>("Progress/Dot 1").color, Color(1, 0, 0, 1));
}

}  // namespace
}  // namespace rollworks::testing
