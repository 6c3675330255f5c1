// Switching paths, teleports and merges: what takes the body over, and what is left alone.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "BallMotionFixture.h"
#include "engine/render/TrailRenderer.h"

namespace rollworks::testing {
namespace {

// Requests go straight to the ball through SwitchPath, Teleport or SetIsBeingMerged, and the
// checks read back its flags and the state of its body. Frames lets time pass where a change needs
// it, so assertions made before any frame show what the call did at once. The first test starts a
// snap, overwrites velocity and swirl, then repeats the same switch: the values survive only if
// the second call resets nothing.
TEST_F(BallMotionTest, SwitchingToThePathTheBallFollowsChangesNothing) {
    PathOwner& path = StraightPath(*scene, "Path", {0, 0, 0}, {10, 0, 0});
    Ball& ball = NewBall({2, 1, 0});
    ball.pathSwitchSpeed = 1;
    ball.SwitchPath(&path, true);
    ASSERT_TRUE(ball.isSwitchingPaths);
    ball.rb->SetVelocity({1, 2, 3});
    ball.SetIsSwirling(true);
    ball.swirlVelocity = 4;
    ball.SwitchPath(&path, true);
    EXPECT_EQ(ball.rb->velocity(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(ball.isSwirling);
    EXPECT_EQ(ball.swirlVelocity, 4);
    EXPECT_TRUE(ball.isSwitchingPaths);
}

TEST_F(BallMotionTest, ASnappingSwitchMovesTheBallOntoThePathAtItsSpeedWhileItsStepWaits) {
    PathOwner& path = StraightPath(*scene, "Path", {0, 0, 0}, {10, 0, 0});
    Ball& ball = NewBall({4, 2, 0});
    ball.pathSwitchSpeed = 4;  // 2 units away: half a second
    ball.isFalling = true;
    ball.SetIsSwirling(true);
    ball.rb->SetVelocity({0, -3, 0});
    ball.SwitchPath(&path, true);
    EXPECT_EQ(ball.rb->velocity(), glm::vec3(0));
    EXPECT_TRUE(ball.followPath);
    EXPECT_FALSE(ball.isSwirling);
    EXPECT_TRUE(ball.isFalling);  // path mode ignores it
    // Velocity is set again after the switch zeroed it, so a step that steered or cleared it would
    // show in the next check.
    ball.rb->SetVelocity({0, -3, 0});
    ball.OnPhysicsStep();
    EXPECT_EQ(ball.rb->velocity(), glm::vec3(0, -3, 0));  // suspended while snapping
    // 12 frames of 0.02 s make 0.24 s of the 0.5 s snap, so the height must lie strictly between 2
    // and 0.
    Frames(12, 0.02f);
    EXPECT_TRUE(ball.isSwitchingPaths);
    const float halfway = ball.rb->position().y;
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 2);
    // The total is now 26 frames, or 0.52 s, just past the end of the snap.
    Frames(14, 0.02f);
    EXPECT_FALSE(ball.isSwitchingPaths);
    EXPECT_NEAR(glm::distance(ball.rb->position(), glm::vec3(4, 0, 0)), 0, 1e-3f);
}

TEST_F(BallMotionTest, ASnapWithoutASpeedPlacesTheBallAtOnceInsteadOfHangingForever) {
    PathOwner& path = StraightPath(*scene, "Path", {0, 0, 0}, {10, 0, 0});
    Ball& ball = NewBall({4, 2, 0});
    ball.pathSwitchSpeed = 0;
    ball.SwitchPath(&path, true);
    // No frame runs before these checks, so the placement must finish inside SwitchPath itself.
    EXPECT_FALSE(ball.isSwitchingPaths);
    EXPECT_NEAR(glm::distance(ball.rb->position(), glm::vec3(4, 0, 0)), 0, 1e-3f);
}

TEST_F(BallMotionTest, ASwitchWithoutSnappingLeavesTheBallWhereItIs) {
    PathOwner& first = StraightPath(*scene, "First", {0, 0, 0}, {10, 0, 0});
    PathOwner& second = StraightPath(*scene, "Second", {0, 0, 5}, {10, 0, 5});
    Ball& ball = NewBall({4, 1, 0});
    ball.SwitchPath(&first, false);
    first.node().SetWorldPosition({0, 50, 0});  // the snapshot taken at the switch holds
    ball.SwitchPath(&second, false);
    EXPECT_FALSE(ball.isSwitchingPaths);
    // Exact equality holds because no frame has run and neither switch may move the body, although
    // the second path lies 5 units away in z.
    EXPECT_EQ(ball.rb->position(), glm::vec3(4, 1, 0));
    EXPECT_EQ(ball.currentPath.get(), &second);
    EXPECT_EQ(ball.prs.position, glm::vec3(0));
}

TEST_F(BallMotionTest, ATeleportHoldsTheBodyStillForTheFrame) {
    Ball& ball = NewBall();
    Frames(1);
    ball.Teleport({1, 2, 3});
    EXPECT_TRUE(ball.rb->isKinematic());
    EXPECT_EQ(ball.rb->position(), glm::vec3(1, 2, 3));
    Frames(2);
    EXPECT_FALSE(ball.rb->isKinematic());
}

TEST_F(BallMotionTest, ABallBeingMergedIsKinematicShowsItsTrailAndIsNotSteered) {
    Ball& ball = NewBall();
    Node& trail = ball.node().CreateChild("Trail");
    ball.ballTrail = trail.AddComponent<TrailRenderer>();
    // The trail starts inactive, so the merge call itself has to turn it on.
    trail.SetActive(false);
    ball.SetIsBeingMerged(true);
    EXPECT_TRUE(ball.rb->isKinematic());
    EXPECT_TRUE(trail.activeSelf());
    EXPECT_EQ(Step(ball, {0, 5, 0}), glm::vec3(0, 5, 0));
    ball.SetIsBeingMerged(false);
    EXPECT_FALSE(ball.rb->isKinematic());
    EXPECT_FALSE(trail.activeSelf());
}

}  // namespace
}  // namespace rollworks::testing
