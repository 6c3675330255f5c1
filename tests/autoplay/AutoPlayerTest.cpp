// The auto-player on a small game: it plays through the interface alone, and a seed decides
// every line it prints.
#include <gtest/gtest.h>

#include <filesystem>

#include "PlaySceneTest.h"
#include "engine/core/Random.h"
#include "engine/core/TaskScheduler.h"

namespace rollworks::testing {
namespace {

using Kind = ProgressReport::Purchase;

TEST_F(PlaySceneTest, BuysMergesPlacesEveryBrickAndUnlocksTheNextBuild) {
    Start();
    AutoPlayer player(7, lines);
    const std::string printed = Play(player, 240);
    const ProgressReport& report = player.report();

    EXPECT_GT(report.purchases(Kind::Balls), 0);
    EXPECT_GT(report.purchases(Kind::Merges), 0);
    EXPECT_GE(report.purchases(Kind::Bricks), kPieces - 1);
    EXPECT_GE(report.purchases(Kind::Builds), 1);
    EXPECT_GE(setManager->GetCurrentItem()->GetCurrentItemIndex(), 1);
    EXPECT_GE(report.highestBallLevel(), 2);
    // Build 2 is reached after build 1 and both show among the unlocks.
    ASSERT_GE(report.unlocks().size(), 2u);
    EXPECT_EQ(report.unlocks()[0].build, 1);
    EXPECT_EQ(report.unlocks()[1].build, 2);
    EXPECT_GT(report.unlocks()[1].time, report.unlocks()[0].time);
    // One line a minute, the first at 1:00.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 4);
    EXPECT_EQ(printed.rfind("1:00  set 1 build ", 0), 0u) << printed;
    // The taps kept the bar up for much of the time.
    EXPECT_GT(speedBar->GetCurrentSpeedNormalized(), 0.0f);
}

TEST_F(PlaySceneTest, FollowsTheTutorialToItsEnd) {
    Start(true);
    EXPECT_FALSE(SaveAndLoadManager::LoadTutoDone());
    AutoPlayer player(11, lines);
    Play(player, 2);
    // The tutorial empties the wallet for taps to fill; these gates pay too little for that.
    // Enough for a ball, not for a brick: the ball button pulses and the game stands still.
    wallet->SetScore(18);
    wallet->IncreaseScore(0);
    Play(player, 10);
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "the pulsing button was pressed, not saved past";
    EXPECT_EQ(player.report().purchases(Kind::Balls), 1);

    wallet->SetScore(400);
    wallet->IncreaseScore(0);
    const std::string printed = Play(player, 120);
    EXPECT_TRUE(SaveAndLoadManager::LoadTutoDone()) << printed;
    EXPECT_GT(cameraTurns, 0) << "the tutorial ends with a camera turn";
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "no pulse left holding the game";
    EXPECT_GE(player.report().purchases(Kind::Bricks), 1) << printed;
    EXPECT_GE(player.report().purchases(Kind::Merges), 1);
}

TEST_F(PlaySceneTest, MeasuresTheLongestWaitWithNothingAffordable) {
    Start();
    AutoPlayer player(5, lines);
    Play(player, 1);
    // No ball yet and an empty wallet: every button is greyed out and nothing earns.
    wallet->SetScore(0);
    wallet->IncreaseScore(0);
    Play(player, 12);
    wallet->SetScore(400);
    wallet->IncreaseScore(0);
    Play(player, 2);
    wallet->SetScore(0);
    wallet->IncreaseScore(0);
    Play(player, 5);
    const ProgressReport& report = player.report();
    EXPECT_NEAR(report.longestWait(), 12, 0.2) << "the shorter, later wait does not replace it";
    EXPECT_NEAR(report.longestWaitEnd(), 13, 0.2);
    lines.str("");
    report.PrintSummary(0, "save");
    const std::string summary = lines.str();
    const std::string label = "longest wait with nothing affordable ";
    const std::size_t at = summary.find(label);
    ASSERT_NE(at, std::string::npos) << summary;
    EXPECT_NEAR(std::stod(summary.substr(at + label.size())), 12, 0.2) << summary;
    EXPECT_NE(summary.find(" s, until 0:1", at), std::string::npos) << summary;
}

TEST_F(PlaySceneTest, TheSameSeedPrintsTheSameLines) {
    const auto run = [&](std::uint64_t seed) {
        Start();
        std::ostringstream out;
        AutoPlayer player(seed, out);
        Input::SetSource(&player.source());
        for (int frame = 0; frame < 150 * 60; ++frame) {
            player.BeforeFrame(scene, 1.0f / 60.0f);
            loop.Step(1.0f / 60.0f);
            player.AfterFrame(scene);
        }
        player.report().PrintSummary(0, "save");
        // A new start: no record, a clean clock, the game's generator seeded again.
        scene->Unload();
        std::filesystem::remove(folder.file());
        SaveFolder::ResetSaveState();
        Time::Reset();
        TaskScheduler::Reset();
        Random::Seed(1);
        return out.str();
    };
    const std::string first = run(3);
    EXPECT_NE(first.find("2:00  set 1"), std::string::npos) << first;
    EXPECT_EQ(run(3), first);
}

}  // namespace
}  // namespace rollworks::testing
