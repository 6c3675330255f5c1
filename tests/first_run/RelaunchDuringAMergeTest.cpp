// A relaunch right after a ball was bought while an animated merge was still running: the
// balls that were flying into the merge were live when the game quit, so the next start
// restores them all and the full build's add-ball button says "MAX" again.
#include <string>

#include "engine/ui/Text.h"
#include "first_run/FirstRunFixture.h"
#include "game/balls/BallMergeManager.h"
#include "game/balls/BallSpawnManager.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/economy/IncreaseInteractableButton.h"

namespace rollworks::testing {
namespace {

class RelaunchDuringAMerge : public FirstRunTest {
protected:
    BallSpawnManager& Spawner() { return *Game().FindFirst<BallSpawnManager>(true); }
    std::string AddBallLabel() { return On<IncreaseInteractableButton>("AddBallButton").priceText->text; }
    bool RestoreEnds() {
        return WaitUntil([&] { return Spawner().finishedSpawning; }, 10);
    }
};

TEST_F(RelaunchDuringAMerge, TheBallsFlyingIntoTheMergeComeBackAndTheFullBuildShowsMaxAgain) {
    // One ball short of the build's limit of 20, money for a merge, nothing guided.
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
    EXPECT_EQ(AddBallLabel(), "$0");

    Tap("MergeButton");
    ASSERT_TRUE(Game().FindFirst<BallMergeManager>(true)->isAnimatingMerge);
    Tap("AddBallButton");
    ASSERT_EQ(Spawner().ballList.size(), 20u) << "two of them still flying into the merge";
    EXPECT_EQ(AddBallLabel(), "MAX");
    Quit();

    RelaunchAfterQuit();
    ASSERT_TRUE(RestoreEnds());
    EXPECT_EQ(Spawner().ballList.size(), 20u);
    EXPECT_EQ(AddBallLabel(), "MAX");
}

}  // namespace
}  // namespace rollworks::testing
