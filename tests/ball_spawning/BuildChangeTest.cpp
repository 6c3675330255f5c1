// A build change: the balls of the build being left are announced once and destroyed, then the
// new build's balls are restored; a restore still running is ended first; and the ordered hook
// is heard only after the spawn manager has handled the announcement.
#include <gtest/gtest.h>

#include <algorithm>

#include "ball_spawning/SpawnFixture.h"

namespace rollworks::testing {
namespace {

TEST_F(SpawnTest, LeavingABuildAnnouncesItsBallsOnceWhileTheyExistThenDestroysThemAndRestoresTheNext) {
    Seed(0, {{BallType::Lvl1, 1}, {BallType::Lvl2, 1}});
    Seed(1, {});
    Seed(2, {{BallType::Lvl3, 1}});
    Begin();
    Wait(1.2f);
    spawner->onBuildChangeHandled.AddListener(
        [this](int build, float, Build*) { Log("handled " + std::to_string(build)); });
    heard.clear();

    NextBuild();
    EXPECT_EQ(Said(), (std::vector<std::string>{"all destroyed 0 with 2 live", "destroyed Lvl1", "destroyed Lvl2",
                                                "restoring", "ready", "handled 1"}));
    EXPECT_TRUE(spawner->ballList.empty());
    EXPECT_EQ(spawner->GetCurrentBuildIndex(), 1);

    // Build 1 has no balls to leave behind: nothing is announced for it.
    heard.clear();
    NextBuild();
    Wait(0.6f);
    EXPECT_EQ(Said(), (std::vector<std::string>{"restoring", "spawned Lvl3 loading", "handled 2", "ready"}));
    EXPECT_NEAR(glm::distance(spawnedAt.back(), spawnPoints[2]), 0, 1e-4);
}

TEST_F(SpawnTest, ABuildChangeDuringARestoreEndsItSoNoBallOfTheLeftBuildReachesTheNewOne) {
    Seed(0, {{BallType::Lvl1, 3}});
    Seed(1, {{BallType::Lvl2, 2}});
    Begin();
    ASSERT_EQ(LiveLevels(), std::vector<BallType>{BallType::Lvl1});
    heard.clear();
    spawnedAt.clear();
    NextBuild();
    Wait(3);

    EXPECT_EQ(LiveLevels(), (std::vector<BallType>{BallType::Lvl2, BallType::Lvl2}));
    EXPECT_EQ(Said(), (std::vector<std::string>{"all destroyed 0 with 1 live", "destroyed Lvl1", "restoring",
                                                "spawned Lvl2 loading", "spawned Lvl2 loading", "ready"}));
    for (const glm::vec3& at : spawnedAt) EXPECT_NEAR(glm::distance(at, spawnPoints[1]), 0, 1e-4);
    // The left build's saved balls are untouched by the cut restore.
    EXPECT_EQ(Saved(0), (BallCountMap{{BallType::Lvl1, 3}}));
}

// Listeners of one set announcement run in the order they subscribed. The build-score
// accumulator needs to hear each build change after the spawn manager has raised
// onAllBallsDestroyed; it subscribes to the spawn manager's ordered hook, which holds that
// order even when it subscribes before the spawn manager does.
TEST_F(SpawnTest, TheOrderedHookRunsAfterTheLeftBuildIsAnnouncedWhicheverSubscribedFirst) {
    Seed(0, {{BallType::Lvl1, 1}});
    Begin(10, false, [this] {
        // Ahead of the spawn manager, which subscribes to the set inside Initialize.
        setManager->onInitialized.AddListener([this](Set* initialized) {
            initialized->onCurrentItemChanged.AddListener(
                [this](int build, float, Build*) { Log("set listener " + std::to_string(build)); });
            spawner->onBuildChangeHandled.AddListener(
                [this](int build, float, Build*) { Log("early hook " + std::to_string(build)); });
        });
    });
    spawner->onBuildChangeHandled.AddListener(
        [this](int build, float, Build*) { Log("late hook " + std::to_string(build)); });
    Wait(0.6f);
    heard.clear();

    NextBuild();
    const std::vector<std::string> said = Said();
    const auto at = [&](const std::string& what) { return std::find(said.begin(), said.end(), what) - said.begin(); };
    ASSERT_LT(at("all destroyed 0 with 1 live"), static_cast<std::ptrdiff_t>(said.size()));
    EXPECT_LT(at("set listener 1"), at("all destroyed 0 with 1 live"));  // the order by subscription
    EXPECT_LT(at("all destroyed 0 with 1 live"), at("early hook 1"));
    EXPECT_LT(at("early hook 1"), at("late hook 1"));
}

}  // namespace
}  // namespace rollworks::testing
