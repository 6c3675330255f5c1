// The animated merge: real-time length, the order of destruction, report and new ball, the
// circle of points, a build change in the middle of it, and the record of a ball bought during it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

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

// Balls per level as text ("Lvl1 x2, Lvl2 x1"), levels with none left out: how the record and
// the live balls compare.
std::string Counted(const BallCountMap& counts) {
    std::map<BallType, int> counted;
    for (const auto& [level, count] : counts)
        if (count != 0) counted[level] += count;
    std::string text;
    for (const auto& [level, count] : counted)
        text += (text.empty() ? "" : ", ") + std::string(BallTypeName(level)) + " x" + std::to_string(count);
    return text;
}

struct BoughtDuringMergeCase {
    const char* name;
    bool leaveMidMerge;  // the build is left while the merge still runs
};

class BoughtDuringMergeTest : public SpawnTest, public ::testing::WithParamInterface<BoughtDuringMergeCase> {
protected:
    std::string LiveCounted() const {
        BallCountMap live;
        for (BallType level : LiveLevels()) ++live[level];
        return Counted(live);
    }
};

// The two merging balls have left their group but are still live. The record holds the merge as
// done from the moment it begins (it was paid for then, and a save while it runs must keep it):
// a ball bought while the two fly must neither write them back nor out of the record, and a
// build change before the merge ends must not take them off the record a second time. Once the
// merge is over the record holds the live balls again.
TEST_P(BoughtDuringMergeTest, TheRecordHoldsTheMergeAsDoneFromItsStartAndTheLiveBallsOnceItEnds) {
    Seed(0, {{Lvl1, 3}});
    Seed(1, {{Lvl1, 1}});
    Begin(10, true);
    Wait(kInterval * 3 + 0.1f);
    merger->BTN_Merge();
    EXPECT_EQ(Counted(Saved(0)), "Lvl1 x1, Lvl2 x1");
    Frames(10);
    spawner->BE_SpawnBall();
    ASSERT_TRUE(merger->isAnimatingMerge);
    if (GetParam().leaveMidMerge) {
        NextBuild();
        Wait(1);
        PreviousBuild();
        Wait(kInterval * 3 + 0.1f);
    } else {
        bool held = true;
        for (int frame = 0; frame < 90; ++frame) {
            if (held && Counted(Saved(0)) != "Lvl1 x2, Lvl2 x1") {
                ADD_FAILURE() << frame << " frames after the purchase the record holds " << Counted(Saved(0))
                              << ", the build " << LiveCounted();
                held = false;
            }
            Frames(1);
        }
    }
    EXPECT_FALSE(merger->isAnimatingMerge);
    EXPECT_EQ(Counted(Saved(0)), "Lvl1 x2, Lvl2 x1");
    EXPECT_EQ(LiveCounted(), Counted(Saved(0)));
}

INSTANTIATE_TEST_SUITE_P(Cases, BoughtDuringMergeTest,
                         ::testing::Values(BoughtDuringMergeCase{"MergeEndsInTheBuild", false},
                                           BoughtDuringMergeCase{"BuildLeftMidMerge", true}),
                         [](const ::testing::TestParamInfo<BoughtDuringMergeCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace rollworks::testing
