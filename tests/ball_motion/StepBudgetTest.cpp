// The per-step budget of a ball in path mode: no allocation, counted by the test program's own
// allocation functions.
#include <gtest/gtest.h>

#include <cmath>

#include "BallMotionFixture.h"
#include "support/AllocationCounter.h"

namespace rollworks::testing {
namespace {

TEST_F(BallMotionTest, APathStepAllocatesNothing) {
    PathOwner& path = CirclePath(*scene, "Loop", {0, 0, 0}, 5);
    Ball& ball = NewBall({5 * std::cos(0.3f), 0, 5 * std::sin(0.3f)});  // past the start, where time wraps
    ball.speed = 5;
    ball.SwitchPath(&path, false);
    ball.OnPhysicsStep();
    const long before = rollworks::testing::AllocationCount();
    for (int i = 0; i < 200; ++i) {
        // Carry the ball along as the world would, so the queries walk around the loop.
        ball.rb->SetPosition(ball.rb->position() + ball.rb->velocity() * 0.02f);
        ball.OnPhysicsStep();
    }
    EXPECT_EQ(rollworks::testing::AllocationCount() - before, 0);
    EXPECT_TRUE(ball.followPath);
}

}  // namespace
}  // namespace rollworks::testing
