// The income and showcase behaviours as a scene file authors them: references by their field
// names, the unlock action bound to the unlock purchase, and a misspelt field reported with the
// file and the field.
#include <gtest/gtest.h>

#include "engine/core/SceneFile.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/balls/BallComponents.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/economy/AccumulateBuildScore.h"
#include "game/economy/AddBricksButtonHandler.h"
#include "game/economy/ButtonShowcaseInteractionManager.h"
#include "game/economy/EconomyComponents.h"
#include "game/economy/GainPerSecond.h"
#include "game/economy/IncreaseInteractableButton.h"
#include "game/economy/MergeButtonHandler.h"
#include "game/economy/RangedInteractableButton.h"
#include "game/feedback/FeedbackComponents.h"
#include "game/feedback/LevelProgressUi.h"
#include "game/input/InputComponents.h"
#include "game/track/LevelSetManager.h"
#include "game/track/TrackComponents.h"
#include "support/LoopFixture.h"
#include "support/SaveFolder.h"

namespace rollworks::testing {
namespace {

// Loads the income and showcase behaviours from scene text and checks that they work together
// through what the text alone connects. Node paths become references to components, and the
// NewBuild button's onInteract entry names a node, a component and a method to call. Invoking that
// event unlocks the next build, and the effect is read back from the save data, the level set and
// the progress display. A second test loads a text with a wrong field name and reads the error.
// Registration has to come before either load.
constexpr const char* kScene = R"({
  "nodes": [
    {"name": "Save", "components": [{"type": "SaveAndLoadManager"}]},
    {"name": "Wallet", "components": [{"type": "ScoreManager", "fields": {"testMode": true}}]},
    {"name": "Sets", "components": [{"type": "LevelSetManager", "fields": {"getItemsFromChildren": true}}], "children": [
      {"name": "Set 0", "components": [{"type": "Set", "fields": {"getItemsFromChildren": true}}], "children": [
        {"name": "Build 0", "components": [{"type": "Build", "fields": {"firstGainLapTime": 4}}]},
        {"name": "Build 1", "components": [{"type": "Build"}]}
      ]}
    ]},
    {"name": "SpeedBar", "components": [{"type": "SpeedBarHandler"}]},
    {"name": "Balls", "components": [{"type": "BallSpawnManager", "fields": {"levelSetManager": "Sets", "speedBarHandler": "SpeedBar"}},
                                     {"type": "BallMergeManager", "fields": {"spawnManager": "Balls"}}]},
    {"name": "Pad", "components": [{"type": "DragAndDropPad"}]},
    {"name": "AddBricks", "components": [{"type": "Button"}, {"type": "RangedInteractableButton", "fields": {"button": "AddBricks"}}]},
    {"name": "NewBuild", "components": [{"type": "Button"}, {"type": "RangedInteractableButton", "fields": {"button": "NewBuild",
      "onInteract": [{"target": "Handlers", "component": "ButtonShowcaseInteractionManager", "method": "BTN_UnlockNewBuild"}]}}]},
    {"name": "Merge", "components": [{"type": "Button"}, {"type": "IncreaseInteractableButton", "fields": {"button": "Merge"}}]},
    {"name": "NewBox", "components": [{"type": "Button"}, {"type": "NewBoxButton", "fields": {"button": "NewBox"}}]},
    {"name": "Left", "components": [{"type": "Button"}]},
    {"name": "Right", "components": [{"type": "Button"}]},
    {"name": "Handlers", "components": [
      {"type": "AddBricksButtonHandler", "fields": {"dragAndDropPad": "Pad", "addBricksButton": "AddBricks",
        "levelSetManager": "Sets", "skipDragAndDrop": true, "arrowButtons": ["Left", "Right"]}},
      {"type": "ButtonShowcaseInteractionManager", "fields": {"leftButton": "Left", "rightButton": "Right",
        "newBuildButton": "NewBuild", "newBoxButton": "NewBox", "addBricksButtonHandler": "Handlers", "levelSetManager": "Sets"}},
      {"type": "MergeButtonHandler", "fields": {"ballMergeManager": "Balls", "mergeButton": "Merge"}}
    ]},
    {"name": "UI", "components": [
      {"type": "GainPerSecond", "fields": {"ballSpawnManager": "Balls", "levelSetManager": "Sets",
        "speedBarHandler": "SpeedBar", "gainText": "UI/Panel/Gps", "gainPerSecondUI": "UI/Panel"}},
      {"type": "AccumulateBuildScore", "fields": {"useMaxGPS": true, "gainPerSecond": "UI", "ballSpawnManager": "Balls",
        "levelSetManager": "Sets", "acumulatedBuildGps": "UI/Total"}}
    ], "children": [
      {"name": "Panel", "children": [{"name": "Gps", "components": [{"type": "Text"}]}]},
      {"name": "Total", "components": [{"type": "Text"}]}
    ]},
    {"name": "Progress", "components": [{"type": "LevelProgressUi", "fields": {"levelSetManager": "Sets",
      "buttonShowcaseInteractionManager": "Handlers", "imagesIndicators": ["Progress/Dot 0", "Progress/Dot 1"]}}], "children": [
      {"name": "Dot 0", "components": [{"type": "Image"}]},
      {"name": "Dot 1", "components": [{"type": "Image"}]}
    ]}
  ]
})";

class AuthoredShowcaseSceneTest : public LoopFixture {
protected:
    // The scene mixes types from these modules, and a type name can be resolved only once its
    // module has registered it.
    AuthoredShowcaseSceneTest() {
        RegisterUiComponents();
        RegisterCoreComponents();
        RegisterTrackComponents();
        RegisterBallComponents();
        RegisterInputComponents();
        RegisterEconomyComponents();
        RegisterFeedbackComponents();
    }
    // The text comes from memory; "showcase.json" is just the name the loader uses in its error
    // messages, which the misspelling test looks for.
    SceneLoadResult Load(const char* text) { return SceneFile::LoadText(text, "showcase.json", *scene, templates); }
    // Both results are dereferenced, so the path must exist and its node must carry a T.
    template <class T>
    T& Get(const char* path) {
        return *scene->Find(path)->GetComponent<T>();
    }

    // Unlocking writes progress to the save data. A fresh folder per test keeps one run's unlocked
    // build from changing where the next one starts.
    SaveFolder folder;
    TemplateLibrary templates;
};

TEST_F(AuthoredShowcaseSceneTest, BehavioursLoadByTheirFieldNamesAndTheUnlockBindingWorks) {
    const SceneLoadResult result = Load(kScene);
    ASSERT_TRUE(result.ok()) << result.error.ToString();
    Frames(12);
    auto& showcase = Get<ButtonShowcaseInteractionManager>("Handlers");
    // The field is authored as the node path "NewBuild", and that node carries a Button as well as
    // a RangedInteractableButton; the reference must pick the component of the field's type.
    EXPECT_EQ(showcase.newBuildButton.get(), &Get<RangedInteractableButton>("NewBuild"));
    EXPECT_EQ(Get<AddBricksButtonHandler>("Handlers").arrowButtons.size(), 2u);
    EXPECT_TRUE(Get<MergeButtonHandler>("Handlers").mergeButton);
    EXPECT_TRUE(Get<AccumulateBuildScore>("UI").useMaxGPS);
    // Build 0 has its lap time authored: the panel shows the estimate of no balls.
    EXPECT_TRUE(scene->Find("UI/Panel")->activeSelf());
    // The trailing space is part of the panel's text, and the comparison is exact.
    EXPECT_EQ(Get<Text>("UI/Panel/Gps").text, "$0.00/S ");

    // Invoke runs the bound method directly, without a click or a price, so the checks below
    // depend on the binding alone.
    Get<RangedInteractableButton>("NewBuild").onInteract.Invoke();  // the paid unlock purchase
    EXPECT_EQ(SaveAndLoadManager::LoadCompletedBuildsInTheSet(0, 1), 1);
    // The set moves on from Build 0 to Build 1, the last of its two builds. No frame runs after
    // Invoke, so save data, set and progress display must be updated within the call itself.
    EXPECT_EQ(Get<LevelSetManager>("Sets").GetCurrentItem()->GetCurrentItemIndex(), 1);
    EXPECT_EQ(Get<LevelProgressUi>("Progress").completedBuildsCount, 1);
}

// The text says useMaxGps where the field is useMaxGPS. The names differ only in case, so field
// names are matched by exact case, and an unknown one fails the load instead of being skipped.
TEST_F(AuthoredShowcaseSceneTest, MisspeltFieldNamesTheFileAndTheField) {
    const SceneLoadResult result = Load(
        R"({"nodes": [{"name": "UI", "components": [{"type": "AccumulateBuildScore", "fields": {"useMaxGps": true}}]}]})");
    // Asserted first, because the error text has meaning only after a failed load.
    ASSERT_FALSE(result.ok());
    const std::string message = result.error.ToString();
    // Only the file name and the field name are searched for, which leaves the rest of the message
    // free to change.
    EXPECT_NE(message.find("showcase.json"), std::string::npos) << message;
    EXPECT_NE(message.find("useMaxGps"), std::string::npos) << message;
}

}  // namespace
}  // namespace rollworks::testing
