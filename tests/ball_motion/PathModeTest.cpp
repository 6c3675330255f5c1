// Path mode: the ball runs along the path's direction at its speed times its time scale, held
// between the two limits with the lower one winning, and leaves the path near its end.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "BallMotionFixture.h"

namespace rollworks::testing {
namespace {

struct SpeedCase {
    const char* what;
    bool physicsBased;
    float speed;
    float timeScale;
    float bodySpeed;
    float minVelocity;
    float maxVelocity;
    float expected;
    friend void PrintTo(const SpeedCase& c, std::ostream* out) { *out << c.what; }
};

class PathSpeedTest : public BallMotionTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(PathSpeedTest, RunsAlongThePathAtTheLimitedSpeed) {
    const SpeedCase& c = GetParam();
    PathOwner& path = StraightPath(*scene, "Path", {0, 0, 0}, {10, 0, 0});
    Ball& ball = NewBall({3, 0.2f, 0.1f});
    ball.physicsBased = c.physicsBased;
    ball.speed = c.speed;
    ball.minVelocity = c.minVelocity;
    ball.maxVelocity = c.maxVelocity;
    ball.SwitchPath(&path, false);
    ball.timeScale = c.timeScale;
    const glm::vec3 v = Step(ball, {0, 0, -c.bodySpeed});
    EXPECT_NEAR(v.x, c.expected, 1e-4f);
    EXPECT_NEAR(v.y, 0, 1e-4f);
    EXPECT_NEAR(v.z, 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Limits, PathSpeedTest,
                         ::testing::Values(SpeedCase{"below the lower limit", false, 1, 1, 0, 2, 10, 2},
                                           SpeedCase{"between the limits", false, 4, 1.5f, 0, 2, 10, 6},
                                           SpeedCase{"above the upper limit", false, 8, 2, 0, 2, 10, 10},
                                           SpeedCase{"crossed limits: the lower wins", false, 5, 1, 0, 6, 4, 6},
                                           SpeedCase{"physics based: the body's speed", true, 100, 2, 3, 2, 10, 6},
                                           SpeedCase{"physics based at rest: the lower limit", true, 100, 1, 0, 2, 10,
                                                     2}));

TEST_F(BallMotionTest, FollowsTheCurveOfALoopInItsDirection) {
    PathOwner& path = CirclePath(*scene, "Loop", {0, 0, 0}, 5);
    Ball& ball = NewBall({0, 0, 5.1f});  // a quarter round, where the loop runs towards -x
    ball.speed = 4;
    ball.SwitchPath(&path, false);
    const glm::vec3 v = Step(ball, {0, 0, 0});
    EXPECT_NEAR(v.x, -4, 0.05f);
    EXPECT_NEAR(glm::length(v), 4, 1e-3f);
    EXPECT_TRUE(ball.followPath);
}

TEST_F(BallMotionTest, NearThePathsEndTheBallStillSteersOnceThenGoesOnFreeWithoutClimbing) {
    PathOwner& path = StraightPath(*scene, "Ramp", {0, 0, 0}, {10, 5, 0});
    Ball& ball = NewBall({10, 5, 0});
    ball.speed = 4;
    ball.SwitchPath(&path, false);
    const glm::vec3 along = Step(ball, {0, 0, 0});
    EXPECT_FALSE(ball.followPath);
    EXPECT_NEAR(glm::length(along), 4, 1e-3f);
    EXPECT_GT(along.y, 0);  // this step is still on the rising path
    const glm::vec3 free = Step(ball, along);
    EXPECT_EQ(free.y, 0);  // free mode drops the upward part
    EXPECT_GT(free.x, 0);
}

}  // namespace
}  // namespace rollworks::testing
