// The tutorial as a scene file authors it: every reference by its field name, at work once
// loaded; a misspelt field names the file, the node and the field.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneFile.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiRect.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/ScoreManager.h"
#include "game/economy/EconomyComponents.h"
#include "game/feedback/FeedbackComponents.h"
#include "game/feedback/TutorialManager.h"
#include "game/input/GameplayInputPanel.h"
#include "game/input/InputComponents.h"
#include "game/track/TrackComponents.h"
#include "support/LoopFixture.h"
#include "support/SaveFolder.h"

namespace rollworks::testing {
namespace {

// Puts one JSON scene through the scene loader twice, once as written and once with a single key
// altered. The fixture registers the component families first, because the text refers to its
// components by type name. After the good load one frame runs, and the tutorial is judged by its
// own fields and by what it did to the wallet and the input panel. The altered load has to fail,
// and its error text is then searched.
constexpr const char* kScene = R"({
  "nodes": [
    {"name": "Save", "components": [{"type": "SaveAndLoadManager"}]},
    {"name": "Wallet", "components": [{"type": "ScoreManager", "fields": {"testMode": true, "testScore": 300}}]},
    {"name": "Sets", "components": [{"type": "LevelSetManager", "fields": {"initOnStart": false}}]},
    {"name": "Taps", "components": [{"type": "ScreenTapManager"}]},
    {"name": "Pad", "components": [{"type": "DragAndDropPad"}]},
    {"name": "Panel", "components": [{"type": "GameplayInputPanel", "fields": {"dragAndDropPad": "Pad"}}]},
    {"name": "AddBall", "components": [{"type": "Button"}, {"type": "IncreaseInteractableButton",
      "fields": {"button": "AddBall", "minPrice": 10}}]},
    {"name": "Merge", "components": [{"type": "Button"}, {"type": "IncreaseInteractableButton",
      "fields": {"button": "Merge", "minPrice": 20}}]},
    {"name": "Canvas", "components": [{"type": "UiRect"}, {"type": "Canvas"}], "children": [
      {"name": "Finger", "components": [{"type": "UiRect"}]}
    ]},
    {"name": "Hints", "children": [
      {"name": "Tap", "active": false}, {"name": "Drag", "active": false}, {"name": "Swipe", "active": false}
    ]},
    {"name": "Tutorial", "components": [{"type": "TutorialManager", "fields": {
      "activateTuto": true, "dragAndDropPad": "Pad", "buttons": ["AddBall", "Merge"],
      "levelSetManager": "Sets", "screenTapManager": "Taps", "tapToSpeedUp": "Hints/Tap",
      "dragToHighlightedPiece": "Hints/Drag", "swipeHand": "Hints/Swipe", "pointerFinger": "Canvas/Finger",
      "dragPad": "Pad", "offset": [0, 2, 0], "inputPanel": "Panel"
    }}]}
  ]
})";

class AuthoredTutorialSceneTest : public LoopFixture {
protected:
    // GoogleTest builds a new fixture for each test, so when both tests run in one process these
    // registrations are repeated and have to bear it.
    AuthoredTutorialSceneTest() {
        RegisterUiComponents();
        RegisterCoreComponents();
        RegisterTrackComponents();
        RegisterEconomyComponents();
        RegisterInputComponents();
        RegisterFeedbackComponents();
    }

    SaveFolder folder;
    TemplateLibrary templates;
};

TEST_F(AuthoredTutorialSceneTest, TutorialLoadsByItsFieldNamesAndTakesHoldOfTheGame) {
    // The file name is just a label for error messages here; the text itself comes from kScene.
    const SceneLoadResult result = SceneFile::LoadText(kScene, "tutorial.json", *scene, templates);
    ASSERT_TRUE(result.ok()) << result.error.ToString();
    Frames(1);
    const TutorialManager& tutorial = *scene->Find("Tutorial")->GetComponent<TutorialManager>();
    EXPECT_EQ(tutorial.buttons.size(), 2u);
    EXPECT_EQ(tutorial.offset, glm::vec3(0, 2, 0));
    EXPECT_EQ(tutorial.pointerFinger->node().name(), "Finger");
    // The scene gives the wallet a test score of 300, so a zero here means the tutorial emptied
    // it; a wallet that began at 0 would prove nothing.
    EXPECT_FLOAT_EQ(scene->Find("Wallet")->GetComponent<ScoreManager>()->GetScore(), 0);
    EXPECT_FALSE(scene->Find("Panel")->GetComponent<GameplayInputPanel>()->canDrag);
}

TEST_F(AuthoredTutorialSceneTest, AMisspeltFieldNamesTheFileTheNodeAndTheField) {
    std::string text = kScene;
    const std::string field = "\"swipeHand\"";
    // The quotes in the search text limit the match to the whole key. If kScene no longer held
    // that key, find would return npos and replace would throw std::out_of_range, so the test
    // could not go on with an unaltered scene.
    text.replace(text.find(field), field.size(), "\"swipeHnd\"");
    const SceneLoadResult result = SceneFile::LoadText(text, "tutorial.json", *scene, templates);
    ASSERT_FALSE(result.ok());
    const std::string message = result.error.ToString();
    // The search is case-sensitive, so "Tutorial" is not satisfied by the "tutorial.json" label
    // alone.
    for (const char* part : {"tutorial.json", "Tutorial", "swipeHnd"})
        EXPECT_NE(message.find(part), std::string::npos) << message;
}

}  // namespace
}  // namespace rollworks::testing
