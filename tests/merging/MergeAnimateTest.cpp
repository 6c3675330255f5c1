// The animated merge: real-time length, the order of destruction, report and new ball, the
// circle of points, and a build change in the middle of it.
#include <gtest/gtest.h>

#include <cmath>

#include "ball_spawning/SpawnFixture.h"

namespace rollworks::testing {
namespace {

using enum BallType;

constexpr float kFrame = 1.0f / 60.0f;

TEST_F(SpawnTest, AnAnimatedMergeCreatesTheNextLevelOneAndAHalfRealSecondsLaterWithTheTimeScaleAtZero) {
    Seed(0, {{Lvl1, 2}, {Lvl3, 2}});
    Begin(10, true);
    Wait(kInterval * 4 + 0.1f);
    ASSERT_TRUE(reports.back());
    Time::SetTimeScale(0);
    heard.clear();
    reports.clear();
    const Ref<Ball> a = spawner->ballList[2];
    const Ref<Ball> b = spawner->ballList[3];
    const double start = Time::RealNow();

    merger->BTN_Merge();
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_TRUE(a->isBeingMerged && a->rb->isKinematic());
    Frames(30);  // the end of the flight: each ball on its point, on opposite sides
    const float radius = animation->radiusFromCenter * (1 - 0.5f / 1.5f);
    EXPECT_NEAR(glm::distance(a->node().worldPosition(), b->node().worldPosition()), 2 * radius, 0.1f);
    Frames(65);

    EXPECT_EQ(Said(), (std::vector<std::string>{"destroyed Lvl3", "destroyed Lvl3", "animation done", "spawned Lvl4"}));
    const double createdAfter = HeardOf("spawned")[0].realAt - start;
    EXPECT_GE(createdAfter, 1.5 - 1e-4);
    EXPECT_LT(createdAfter, 1.5 + kFrame + 1e-4);
    EXPECT_EQ(LiveLevels(), (std::vector<BallType>{Lvl1, Lvl1, Lvl4}));
    // The new ball's addition reports after the animation is over, so two Lvl1 may merge next.
    EXPECT_FALSE(merger->isAnimatingMerge);
    EXPECT_EQ(reports, (std::vector<bool>{false, true}));
    EXPECT_TRUE(newBallEffect->activeSelf());
}

class CircleTest : public SpawnTest, public ::testing::WithParamInterface<int> {};

// Every point at the radius from the centre and the points evenly spread around it.
void ExpectEvenCircle(const MergeAnimate& animation, int count) {
    ASSERT_EQ(animation.rotatePositions.size(), static_cast<std::size_t>(count));
    const glm::vec3 centre = animation.mergeCenter->worldPosition();
    const float r = animation.radiusFromCenter;
    const float chord = 2 * r * std::sin(glm::pi<float>() / static_cast<float>(count));
    for (int i = 0; i < count; ++i) {
        const glm::vec3 p = animation.rotatePositions[static_cast<std::size_t>(i)]->worldPosition();
        const glm::vec3 next = animation.rotatePositions[static_cast<std::size_t>((i + 1) % count)]->worldPosition();
        EXPECT_NEAR(glm::distance(p, centre), r, 1e-4) << "point " << i;
        EXPECT_NEAR(glm::distance(p, next), chord, 1e-4) << "points " << i << " and " << (i + 1) % count;
    }
}

TEST_P(CircleTest, PointsLieEvenlyOnTheCircleBeforeAndAfterAMerge) {
    const int count = GetParam();
    Seed(0, {{Lvl1, count}});
    Begin(10, true, [&] { merger->ballsToMergeCount = count; });
    ExpectEvenCircle(*animation, count);
    EXPECT_EQ(animation->rotatePositions[1]->name(), "Point 1");

    Wait(kInterval * static_cast<float>(count) + 0.1f);
    merger->BTN_Merge();
    Wait(1.6f);
    ASSERT_EQ(LiveLevels(), std::vector<BallType>{Lvl2});
    ExpectEvenCircle(*animation, count);
}

INSTANTIATE_TEST_SUITE_P(Counts, CircleTest, ::testing::Values(2, 3));

TEST_F(SpawnTest, ABuildChangeDuringAnAnimatedMergeKeepsItsBallOutOfTheNewBuildAndSavesItInTheOldOne) {
    Seed(0, {{Lvl1, 1}, {Lvl2, 2}});
    Seed(1, {{Lvl1, 1}});
    Begin(10, true);
    Wait(kInterval * 3 + 0.1f);
    merger->BTN_Merge();
    Wait(0.5f);
    heard.clear();

    NextBuild();
    Wait(2);
    EXPECT_EQ(Said(), (std::vector<std::string>{"all destroyed 0 with 3 live", "animation done", "destroyed Lvl1",
                                                "destroyed Lvl2", "destroyed Lvl2", "restoring", "spawned Lvl1 loading",
                                                "ready"}));
    EXPECT_EQ(LiveLevels(), std::vector<BallType>{Lvl1});
    EXPECT_FALSE(merger->isAnimatingMerge);
    EXPECT_EQ(Saved(0), (BallCountMap{{Lvl1, 1}, {Lvl2, 0}, {Lvl3, 1}}));
    ExpectEvenCircle(*animation, 2);

    // Back in the build the merge began in, its ball is there.
    PreviousBuild();
    Wait(1.1f);
    EXPECT_EQ(LiveLevels(), (std::vector<BallType>{Lvl1, Lvl3}));
}

}  // namespace
}  // namespace rollworks::testing
