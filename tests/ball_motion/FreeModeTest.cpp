// Free mode: the ball keeps its direction and never climbs under its own steering; plain
// balls are held to the limits, falling ones run at the fall speed and keep what gravity gives
// them downwards, swirling ones decay per step down to a floor.
#include <gtest/gtest.h>

#include "BallMotionFixture.h"

namespace rollworks::testing {
namespace {

struct FreeCase {
    const char* what;
    bool falling;
    bool swirling;
    glm::vec3 v;
    glm::vec3 expected;
    friend void PrintTo(const FreeCase& c, std::ostream* out) { *out << c.what; }
};

class FreeStepTest : public BallMotionTest, public ::testing::WithParamInterface<FreeCase> {};

TEST_P(FreeStepTest, SteersOneStep) {
    const FreeCase& c = GetParam();
    Ball& ball = NewBall();
    ball.maxFallVelocity = 10;
    ball.maxSwirlVelocity = 10.1f;  // 10 after one step's decay
    ball.minSwirlVelocity = 3;
    ball.swirlDamping = 5;
    ball.isFalling = c.falling;
    ball.SetIsSwirling(c.swirling);
    const glm::vec3 v = Step(ball, c.v);
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, FreeStepTest,
    ::testing::Values(
        FreeCase{"plain, at rest: stays at rest", false, false, {0, 0, 0}, {0, 0, 0}},
        FreeCase{"plain, after a step of gravity: straight down at the lower limit",
                 false,
                 false,
                 {0, -0.196f, 0},
                 {0, -2, 0}},
        FreeCase{"plain, rising: the upward part is dropped", false, false, {3, 4, 0}, {3, 0, 0}},
        FreeCase{"plain, too fast: the upper limit", false, false, {0, 0, -30}, {0, 0, -10}},
        FreeCase{"falling, moving up: loses its vertical speed", true, false, {0, 3, 0}, {0, 0, 0}},
        FreeCase{"falling, straight down: keeps its vertical speed", true, false, {0, -5, 0}, {0, -5, 0}},
        FreeCase{"falling, slanting: horizontal part at the fall speed", true, false, {3, -4, 0}, {6, -4, 0}},
        FreeCase{"swirling and falling: the swirl's speed and vertical rule", true, true, {3, -4, 0}, {6, -8, 0}},
        FreeCase{"swirling, rising: no climb", false, true, {0, 4, 3}, {0, 0, 6}}));

TEST_F(BallMotionTest, ASwirlLosesItsDampingPerStepAndIsHeldAtItsFloor) {
    Ball& ball = NewBall();
    ball.maxSwirlVelocity = 10;
    ball.minSwirlVelocity = 3;
    ball.swirlDamping = 5;
    ball.SetIsSwirling(true);
    struct Expect {
        int steps;
        float swirlVelocity;
        float speed;
    };
    int done = 0;
    for (const Expect& e :
         {Expect{1, 9.9f, 9.9f}, Expect{2, 9.8f, 9.8f}, Expect{70, 3.0f, 3.0f}, Expect{100, 0.0f, 3.0f}}) {
        glm::vec3 v{1, 0, 0};
        for (; done < e.steps; ++done) v = Step(ball, v);
        EXPECT_NEAR(ball.swirlVelocity, e.swirlVelocity, 1e-3f) << e.steps;
        EXPECT_NEAR(v.x, e.speed, 1e-3f) << e.steps;
    }
}

TEST_F(BallMotionTest, AFallStartsFromTheVelocityDividedByTheFallSpeed) {
    Ball& ball = NewBall();
    ball.followPath = true;
    ball.maxFallVelocity = 4;
    ball.rb->SetVelocity({8, -2, 4});
    ball.FallDown();
    EXPECT_EQ(ball.rb->velocity(), glm::vec3(2, -0.5f, 1));
    EXPECT_TRUE(ball.isFalling);
    EXPECT_FALSE(ball.followPath);
    // A fall speed of 0 would make that division infinite: the velocity is kept instead.
    ball.maxFallVelocity = 0;
    ball.FallDown();
    EXPECT_EQ(ball.rb->velocity(), glm::vec3(2, -0.5f, 1));
}

TEST_F(BallPhysicsTest, ABallAtRestUnderGravityFallsStraightDownAtTheLowerLimit) {
    Ball& ball = NewBall({0, 10, 0});
    ball.rb->SetDrag(0);
    Frames(2, 0.02f);  // a step at rest under gravity, then the steered step under gravity
    EXPECT_NEAR(ball.rb->velocity().x, 0, 1e-5f);
    EXPECT_NEAR(ball.rb->velocity().z, 0, 1e-5f);
    // Steered to 2 straight down, then one more step of gravity on top.
    EXPECT_NEAR(ball.rb->velocity().y, -2 - 9.81f * 0.02f, 1e-3f);
}

}  // namespace
}  // namespace rollworks::testing
