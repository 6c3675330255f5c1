// Restoring a build's saved balls: one ball per interval in the saved map's order, each at the
// start of the main path, linked to the speed bar, and ready one interval after the last.
#include <gtest/gtest.h>

#include "ball_spawning/SpawnFixture.h"

namespace rollworks::testing {
namespace {

// Saved counts are seeded first, then Begin starts the scene and with it the restore, and the
// fixture's log of announcements is compared with the expected balls and times. The parameterized
// test takes its schedules from the table of saved maps. Two separate tests freeze the time scale
// midway and remove a template that the save still needs. Times may be off by one frame, since
// game time advances in whole frames.
constexpr float kFrame = 1.0f / 60.0f;

struct RestoreCase {
    const char* name;
    BallCountMap saved;
    std::vector<BallType> created;
    int intervals;  // waits until ready: one after every created ball
};

class RestoreTest : public SpawnTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreTest, CreatesTheSavedBallsOneIntervalApartAndIsReadyOneIntervalAfterTheLast) {
    const RestoreCase& c = GetParam();
    Seed(0, c.saved);
    Begin();
    // Begin has already run a frame, so the first ball is out by now and its expected offset is
    // about zero.
    const double start = Time::Now();
    // The extra 0.2 s lets the ready announcement arrive: three intervals take 1.5 s and the wait
    // is 1.7 s.
    Wait(kInterval * static_cast<float>(c.intervals) + 0.2f);

    EXPECT_EQ(LiveLevels(), c.created);
    const std::vector<Heard> spawned = HeardOf("spawned");
    ASSERT_EQ(spawned.size(), c.created.size());
    for (std::size_t i = 0; i < spawned.size(); ++i) {
        EXPECT_EQ(spawned[i].what, "spawned " + std::string(BallTypeName(c.created[i])) + " loading");
        // Ball i is due i intervals after the first, so the third comes at 1.0 s.
        EXPECT_NEAR(spawned[i].at - start, kInterval * static_cast<double>(i), kFrame + 1e-4) << "ball " << i;
        EXPECT_NEAR(glm::distance(spawnedAt[i], spawnPoints[0]), 0, 1e-4) << "ball " << i;
        EXPECT_TRUE(spawnedLinked[i]) << "ball " << i;
    }
    // The prefix "re" matches both "restoring" and "ready" but no spawn or destroy entry, so
    // exactly two entries also rules out repeats.
    const std::vector<Heard> states = HeardOf("re");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].what, "restoring");
    EXPECT_EQ(states[1].what, "ready");
    EXPECT_NEAR(states[1].at - start, kInterval * c.intervals, kFrame + 1e-4);
    EXPECT_TRUE(spawner->finishedSpawning);
}

INSTANTIATE_TEST_SUITE_P(SavedMaps, RestoreTest,
                         ::testing::Values(RestoreCase{"NewBuild", {{BallType::Lvl1, 1}}, {BallType::Lvl1}, 1},
                                           RestoreCase{"ZeroCountCostsNoWait",
                                                       {{BallType::Lvl1, 0}, {BallType::Lvl2, 3}},
                                                       {BallType::Lvl2, BallType::Lvl2, BallType::Lvl2},
                                                       3},
                                           RestoreCase{"SavedOrderNotLevelOrder",
                                                       {{BallType::Lvl3, 1}, {BallType::Lvl1, 2}},
                                                       {BallType::Lvl3, BallType::Lvl1, BallType::Lvl1},
                                                       3},
                                           RestoreCase{"EmptyIsReadyAtOnce", {}, {}, 0}),
                         [](const ::testing::TestParamInfo<RestoreCase>& info) {
                             // The case name becomes part of the test's name, so it may hold only
                             // letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(SpawnTest, RestoreStandsStillWhileTheTimeScaleIsZero) {
    Seed(0, {{BallType::Lvl1, 2}});
    Begin();
    Time::SetTimeScale(0);
    // At normal scale two seconds would cover the second ball at 0.5 s and readiness at 1.0 s.
    Wait(2);
    EXPECT_EQ(LiveLevels().size(), 1u);
    EXPECT_FALSE(spawner->finishedSpawning);
    Time::SetTimeScale(1);
    Wait(1.2f);
    EXPECT_EQ(LiveLevels().size(), 2u);
    EXPECT_TRUE(spawner->finishedSpawning);
}

TEST_F(SpawnTest, ASavedLevelWithoutATemplateCreatesNothingAndTheRestoreGoesOn) {
    Seed(0, {{BallType::Lvl5, 1}, {BallType::Lvl1, 1}});
    // Templates are stored by level from index 0, so index 4 is Lvl5. It is removed after the
    // spawner gets its list but before any hook runs.
    Begin(10, false, [this] { std::erase(spawner->ballTemplates, ballTemplates[4]); });
    // Long enough for two intervals, whether or not the missing level takes one.
    Wait(1.1f);
    EXPECT_EQ(LiveLevels(), std::vector<BallType>{BallType::Lvl1});
    EXPECT_EQ(Said(), (std::vector<std::string>{"restoring", "spawned Lvl1 loading", "ready"}));
}

}  // namespace
}  // namespace rollworks::testing
