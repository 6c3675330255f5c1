// The cameras and lights of the two flows, and what follows every build change: the turn back
// to the home angle, the view size of the build and the glide to the build's centre.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "CameraRigFixture.h"
#include "engine/tween/Ease.h"

namespace rollworks::testing {
namespace {

constexpr float kNear = 1e-3f;

TEST_F(CameraRigTest, AFlowChangeSwitchesCamerasAndEndsItsTransitionOnlyWhenTheBlendIsOver) {
    MakeRig();
    Frames(1);
    flow->onGameFlowChanged.Raise(flow, GameFlow::Unboxing);
    EXPECT_EQ(transitions, std::vector<std::string>{"begin unboxing"});
    EXPECT_TRUE(cameraManager->transitionBegan);
    EXPECT_TRUE(unboxingCam->node().activeSelf());
    EXPECT_FALSE(gameplayCam->node().activeSelf());
    EXPECT_EQ(cameraManager->activeVirtualCamera.get(), unboxingCam);
    Wait(0.9f);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(transitions.size(), 1u);

    // A change to play, even during a blend, is a cut to the build: no flight over empty sky
    // under the interface. Its transition ends once the cut is on screen.
    flow->onGameFlowChanged.Raise(flow, GameFlow::Gameplay);
    EXPECT_EQ(transitions, (std::vector<std::string>{"begin unboxing", "begin gameplay"}));
    Frames(2);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(Camera::Main()->node().worldPosition(), gameplayCam->PlacementPosition());
    EXPECT_EQ(transitions, (std::vector<std::string>{"begin unboxing", "begin gameplay", "end gameplay"}));
    EXPECT_FALSE(cameraManager->transitionBegan);
}

TEST_F(CameraRigTest, LightsSwitchAtTheStartOfTheBlendBackToGameplayOnly) {
    MakeRig();
    Frames(1);
    flow->onGameFlowChanged.Raise(flow, GameFlow::Unboxing);
    Wait(1.1f);
    EXPECT_FALSE(gameplayLight->activeSelf()) << "switching to unboxing touches no light";
    EXPECT_TRUE(unboxingLight->activeSelf());

    flow->onGameFlowChanged.Raise(flow, GameFlow::Gameplay);
    EXPECT_TRUE(gameplayLight->activeSelf()) << "in the same call, before the blend has run a frame";
    EXPECT_FALSE(unboxingLight->activeSelf());
    Wait(1.1f);
    EXPECT_EQ(transitions.back(), "end gameplay");
    EXPECT_TRUE(gameplayLight->activeSelf());
    EXPECT_FALSE(unboxingLight->activeSelf());
}

TEST_F(CameraRigTest, ABuildChangeTurnsThePivotHomeAndMovesTheViewSizeAndTheFollower) {
    MakeRig();
    BeginGameplay();
    Wait(0.6f);
    EXPECT_NEAR(gameplayCam->lens.orthographicSize, 10, kNear) << "the first build's value";
    EXPECT_NEAR(glm::distance(follower->node().worldPosition(), glm::vec3(0)), 0, kNear);

    Drag({80, 0});
    Drag({80, 0});
    ASSERT_NEAR(Yaw(), 2 * kSens, kNear);
    world.manager->MoveToNextBuild();
    Wait(0.25f);
    // Linear, one step already taken inside the change: 16 frames of 1/60 s of the 0.5 s.
    EXPECT_NEAR(gameplayCam->lens.orthographicSize, 10 + 10 * 16.0f / 30.0f, kNear);
    EXPECT_GT(Yaw(), 0);
    const float x = follower->node().worldPosition().x;
    EXPECT_GT(x, 25) << "eased out: past the middle at half time";
    EXPECT_LT(x, 50);
    Wait(0.3f);
    EXPECT_NEAR(gameplayCam->lens.orthographicSize, 20, kNear);
    EXPECT_NEAR(Yaw(), 0, kNear);
    EXPECT_NEAR(glm::distance(follower->node().worldPosition(), glm::vec3(50, 0, 0)), 0, kNear);
}

TEST_F(CameraRigTest, TheViewSizeIsAppliedAsTheOrthographicSizeAndLeavesTheFieldOfView) {
    MakeRig();
    gameplayCam->lens.fieldOfView = 42;
    BeginGameplay();
    Wait(0.6f);
    EXPECT_NEAR(gameplayCam->lens.orthographicSize, 10, kNear);
    EXPECT_EQ(gameplayCam->lens.fieldOfView, 42);
}

}  // namespace
}  // namespace rollworks::testing
