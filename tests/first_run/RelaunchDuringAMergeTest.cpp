// A relaunch after the game was left while an animated merge was still running. The merge was
// paid for and counted as it began, so the next start must show it done: one ball of the next
// level instead of the two, and the merge count and prices of a finished merge, whether the game
// quit or was paused and then killed (as a phone ends a backgrounded app), and also when a ball
// was bought while the two were still flying into the merge.
#include <filesystem>
#include <map>
#include <string>

#include "engine/ui/Text.h"
#include "first_run/FirstRunFixture.h"
#include "game/balls/BallMergeManager.h"
#include "game/balls/BallSpawnManager.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/SaveSystem.h"
#include "game/economy/IncreaseInteractableButton.h"

namespace rollworks::testing {
namespace {

enum class Leave {
    MergeFinishedThenQuit,  // the merge runs to its end first: what the others must match
    QuitMidMerge,
    PausedMidMergeThenKilled,      // no disable hooks after the pause: the file as the pause left it
    PausedAndResumedThenFinished,  // the merge goes on after the pause and ends in the game
};

struct RelaunchCase {
    const char* name;
    Leave leave;
    bool buyDuringMerge;
};

class RelaunchDuringAMerge : public FirstRunTest, public ::testing::WithParamInterface<RelaunchCase> {
protected:
    BallSpawnManager& Spawner() { return *Game().FindFirst<BallSpawnManager>(true); }
    std::string Label(const std::string& button) { return On<IncreaseInteractableButton>(button).priceText->text; }
    bool RestoreEnds() {
        return WaitUntil([&] { return Spawner().finishedSpawning; }, 10);
    }
    std::map<BallType, int> LiveByLevel() {
        std::map<BallType, int> live;
        for (const Ref<Ball>& ball : Spawner().ballList)
            if (ball) ++live[ball->GetBallType()];
        return live;
    }
    void LeaveTheGame(Leave how) {
        switch (how) {
            case Leave::MergeFinishedThenQuit:
                ASSERT_TRUE(WaitUntil([&] { return !Game().FindFirst<BallMergeManager>(true)->isAnimatingMerge; }, 3));
                Wait(0.1f);
                Quit();
                break;
            case Leave::QuitMidMerge:
                Quit();
                break;
            case Leave::PausedMidMergeThenKilled: {
                loop.SetPaused(true);
                SaveSystem::FinishWrites();
                std::filesystem::copy_file(folder.file(), folder.path() / "at-pause");
                // The scene still has to go; the file it writes on the way is thrown away.
                Quit();
                SaveSystem::FinishWrites();
                std::filesystem::copy_file(folder.path() / "at-pause", folder.file(),
                                           std::filesystem::copy_options::overwrite_existing);
                break;
            }
            case Leave::PausedAndResumedThenFinished:
                loop.SetPaused(true);
                loop.SetPaused(false);
                LeaveTheGame(Leave::MergeFinishedThenQuit);
                break;
        }
    }
};

TEST_P(RelaunchDuringAMerge, TheMergeIsDoneAfterTheRelaunchAndIsNotPaidForAgain) {
    const RelaunchCase& c = GetParam();
    // 19 balls of the first level, one short of the build's limit of 20, money for a merge and
    // nothing guided.
    SaveAndLoadManager::SetSaveActive(true);
    SaveAndLoadManager::SaveTutoDone(true);
    SaveAndLoadManager::SaveShowUnboxing(false);
    SaveAndLoadManager::SaveBallsCount(19);
    SaveAndLoadManager::SaveCurrentScore(1e4f);
    *SaveAndLoadManager::LoadBallData(0, 0, 1, 1) = {{BallType::Lvl1, 19}};
    PlayerData::Save();
    RelaunchAfterQuit();
    ASSERT_TRUE(RestoreEnds());
    ASSERT_EQ(Spawner().ballList.size(), 19u);
    const std::string mergePriceBefore = Label("MergeButton");

    Tap("MergeButton");
    ASSERT_TRUE(Game().FindFirst<BallMergeManager>(true)->isAnimatingMerge);
    const std::string nextMergePrice = Label("MergeButton");
    ASSERT_NE(nextMergePrice, mergePriceBefore);
    if (c.buyDuringMerge) {
        Tap("AddBallButton");
        ASSERT_EQ(Spawner().ballList.size(), 20u) << "two of them still flying into the merge";
        ASSERT_EQ(Label("AddBallButton"), "MAX");
    }
    LeaveTheGame(c.leave);

    RelaunchAfterQuit();
    ASSERT_TRUE(RestoreEnds());
    const int bought = c.buyDuringMerge ? 1 : 0;
    EXPECT_EQ(LiveByLevel(), (std::map<BallType, int>{{BallType::Lvl1, 17 + bought}, {BallType::Lvl2, 1}}));
    EXPECT_EQ(SaveAndLoadManager::LoadMergeCount(), 1);
    EXPECT_EQ(On<IncreaseInteractableButton>("MergeButton").GetCurrentCount(), 1);
    EXPECT_EQ(Label("MergeButton"), nextMergePrice);
    // 18 or 19 balls: below the limit, so the add-ball button sells again.
    EXPECT_EQ(Label("AddBallButton"), "FREE");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RelaunchDuringAMerge,
    ::testing::Values(RelaunchCase{"MergeFinishedThenQuit", Leave::MergeFinishedThenQuit, false},
                      RelaunchCase{"QuitMidMerge", Leave::QuitMidMerge, false},
                      RelaunchCase{"PausedMidMergeThenKilled", Leave::PausedMidMergeThenKilled, false},
                      RelaunchCase{"PausedAndResumedThenFinished", Leave::PausedAndResumedThenFinished, false},
                      RelaunchCase{"BallBoughtThenQuitMidMerge", Leave::QuitMidMerge, true},
                      RelaunchCase{"BallBoughtThenPausedMidMergeThenKilled", Leave::PausedMidMergeThenKilled, true}),
    [](const ::testing::TestParamInfo<RelaunchCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rollworks::testing
