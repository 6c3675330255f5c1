// The spawn manager, the merge manager and the animation as a scene file authors them: ball
// templates by reference, the add-balls action and the merge request bound to their buttons.
#include <gtest/gtest.h>

#include "engine/core/SceneFile.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/path/PathComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiModule.h"
#include "game/balls/BallComponents.h"
#include "game/balls/BallMergeManager.h"
#include "game/balls/BallSpawnManager.h"
#include "game/balls/MergeAnimate.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/economy/EconomyComponents.h"
#include "game/economy/IncreaseInteractableButton.h"
#include "game/input/InputComponents.h"
#include "game/track/TrackComponents.h"
#include "support/LoopFixture.h"
#include "support/SaveFolder.h"

namespace rollworks::testing {
namespace {

// Loads a whole scene from JSON text and plays one purchase and one merge through the bindings
// written in it. BallTemplate builds the text of a one-ball template, the test adds two of them to
// the library under the keys the scene uses, and SceneFile turns kScene into live nodes. From
// there the new build's first ball appears by itself, a second is bought through the add-balls
// action, and a click on the merge button turns the pair into one ball of the next level. Each
// step relies on the ball count left by the one before.
std::string BallTemplate(const std::string& name, const std::string& level) {
    // The name is both the node's name and the target of rb and typeHandler, so these references
    // point back at the template's own node.
    return R"({"nodes": [{"name": ")" + name + R"(", "components": [
      {"type": "RigidBody"}, {"type": "SphereCollider"},
      {"type": "BallTypeHandler", "fields": {"ballType": ")" +
           level + R"(", "value": 5}},
      {"type": "Ball", "fields": {"rb": ")" +
           name + R"(", "typeHandler": ")" + name + R"(", "speed": 3}}]}]})";
}

// Nodes refer to each other by name or by slash-separated path, and events name a target node, a
// component and a method. With animate false and ballsToMergeCount 2, two equal balls can merge
// within a single click. The limit of 5 leaves room for the purchase.
constexpr const char* kScene = R"({
  "nodes": [
    {"name": "Save", "components": [{"type": "SaveAndLoadManager", "fields": {"canSaveData": false}}]},
    {"name": "SpeedBar", "components": [{"type": "SpeedBarHandler"}]},
    {"name": "AddBalls", "components": [{"type": "Button"}, {"type": "IncreaseInteractableButton", "fields": {
      "button": "AddBalls",
      "onInteract": [{"target": "Balls", "component": "BallSpawnManager", "method": "BE_SpawnBall"}]}}]},
    {"name": "MergeButton", "components": [{"type": "Button", "fields": {
      "onClick": [{"target": "Merge", "component": "BallMergeManager", "method": "BTN_Merge"}]}}]},
    {"name": "Sets", "components": [{"type": "LevelSetManager", "fields": {"getItemsFromChildren": true}}],
     "children": [{"name": "Set", "active": false, "components": [{"type": "Set", "fields": {"getItemsFromChildren": true}}],
       "children": [{"name": "Build",
         "components": [{"type": "Build", "fields": {"pathsAndPiecesList": [{"id": 0, "pathOwner": "Sets/Set/Build/Main"}]}}],
         "children": [{"name": "Main", "position": [5, 2, 0], "components": [{"type": "PathOwner", "fields": {"path": {
           "anchors": [{"position": [0, 0, 0], "handleIn": [-1, 0, 0], "handleOut": [1, 0, 0]},
                       {"position": [10, 0, 0], "handleIn": [-1, 0, 0], "handleOut": [1, 0, 0]}]}}}]}]}]}]},
    {"name": "Balls", "components": [{"type": "BallSpawnManager", "fields": {
      "ballTemplates": [{"template": "balls/Ball Lvl1"}, {"template": "balls/Ball Lvl2"}],
      "measurePathBallTemplate": {"template": "balls/Ball Lvl1"},
      "speedBarHandler": "SpeedBar", "levelSetManager": "Sets", "addBallsButton": "AddBalls",
      "maxBallsAllowed": 5, "timeBetweenBallsSpawnAtTheBegining": 0.25}}]},
    {"name": "Merge", "children": [{"name": "Centre"}], "components": [
      {"type": "MergeAnimate", "fields": {"spawnManager": "Balls", "mergeCenter": "Merge/Centre",
        "flyToSwirlDuration": 0.2, "rotateDuration": 0.3, "rotateSpeed": 90, "radiusFromCenter": 1}},
      {"type": "BallMergeManager", "fields": {"spawnManager": "Balls", "mergeAnimate": "Merge", "animate": false,
        "ballsToMergeCount": 2}}]}
  ]
})";

class AuthoredBallsSceneTest : public LoopFixture {
protected:
    // The scene and template texts name component types as strings, so the types are registered
    // before any test body loads them.
    AuthoredBallsSceneTest() {
        RegisterUiComponents();
        RegisterPathComponents();
        RegisterPhysicsComponents();
        RegisterCoreComponents();
        RegisterTrackComponents();
        RegisterInputComponents();
        RegisterEconomyComponents();
        RegisterBallComponents();
    }

    SaveFolder folder;
    TemplateLibrary templates;
};

TEST_F(AuthoredBallsSceneTest, BoundActionsBuyAndMergeBallsMadeFromTheReferencedTemplates) {
    // The keys must match the template entries in kScene exactly; the node name inside each
    // template is separate from its key.
    ASSERT_TRUE(templates.Add("balls/Ball Lvl1", BallTemplate("Ball Lvl1", "Lvl1")).ok());
    ASSERT_TRUE(templates.Add("balls/Ball Lvl2", BallTemplate("Ball Lvl2", "Lvl2")).ok());
    const SceneLoadResult result = SceneFile::LoadText(kScene, "balls.json", *scene, templates);
    ASSERT_TRUE(result.ok()) << result.error.ToString();
    // These frames have to outlast the 0.25 s interval that follows the single restored ball,
    // because finishedSpawning turns true only after it.
    Frames(20);

    auto* spawner = scene->Find("Balls")->GetComponent<BallSpawnManager>();
    ASSERT_EQ(spawner->ballList.size(), 1u);  // a new build's one Lvl1 ball
    EXPECT_TRUE(spawner->finishedSpawning);
    // The main path's first anchor is at its local origin, so the spawn point equals the node's
    // position of (5, 2, 0).
    EXPECT_EQ(spawner->GetSpawnPosition(), glm::vec3(5, 2, 0));
    EXPECT_EQ(spawner->GetBallSpeedData().speed, 3);
    // One rotate position for each of the two balls a merge takes.
    EXPECT_EQ(scene->Find("Merge")->GetComponent<MergeAnimate>()->rotatePositions.size(), 2u);

    // Raising onInteract directly bypasses the button's press and payment, leaving just the
    // binding to BE_SpawnBall under test.
    scene->Find("AddBalls")->GetComponent<IncreaseInteractableButton>()->onInteract.Invoke();
    ASSERT_EQ(spawner->ballList.size(), 2u);
    // No frames follow the click: without the animation the merge has to be complete when Click
    // returns.
    scene->Find("MergeButton")->GetComponent<Button>()->Click();
    ASSERT_EQ(spawner->ballList.size(), 1u);
    EXPECT_EQ(spawner->ballList[0]->GetBallType(), BallType::Lvl2);
    // Both templates carry the value 5, so the merged ball keeps its own template's value; adding
    // up the two merged balls would give 10.
    EXPECT_EQ(spawner->ballList[0]->GetValue(), 5);
}

}  // namespace
}  // namespace rollworks::testing
