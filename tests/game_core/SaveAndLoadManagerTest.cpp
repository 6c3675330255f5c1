// The saved values as the game reads and changes them: guards, immediate and deferred writes,
// the list initialisers, and the flushes at pause and disable.
#include "game/core/SaveAndLoadManager.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/core/SaveSystem.h"
#include "game/core/UniqueID.h"
#include "support/LoopFixture.h"
#include "support/SaveFolder.h"

namespace rollworks::testing {
namespace {

// Each test activates a manager component and then works through static calls that share one
// record in memory. Setters change that record: some write the file at once and take every pending
// change along, while money and ball counts wait for a pause, a disable, the flush time or the
// next immediate write. The save folder tells whether a file exists and reads it back, so the
// tests can compare memory with disk. The manager has to be added first, as its activation
// prepares the record the static calls use.
class SaveAndLoadManagerTest : public LoopFixture {
protected:
    SaveAndLoadManager& AddManager(bool canSave = true) {
        Node& node = scene->CreateNode("save");
        // The node stays inactive until canSaveData is set, so the activation hooks already see
        // the chosen value.
        node.SetActive(false);
        auto& manager = node.AddComponent<SaveAndLoadManager>();
        manager.canSaveData = canSave;
        node.SetActive(true);
        return manager;
    }
    SaveFolder folder;
};

TEST_F(SaveAndLoadManagerTest, FirstStartUsesDefaultsAndWritesNothingUntilTheFirstWrite) {
    AddManager();
    EXPECT_FALSE(folder.FileExists());
    EXPECT_EQ(SaveAndLoadManager::LoadScore(), 0);
    EXPECT_EQ(SaveAndLoadManager::LoadCurrentSetIndex(), 0);
    EXPECT_EQ(SaveAndLoadManager::LoadCurrentBuildIndex(), 0);
    EXPECT_EQ(SaveAndLoadManager::LoadBallsCount(), 1);
    EXPECT_TRUE(SaveAndLoadManager::LoadShowUnboxing());
    Frames(3);
    EXPECT_FALSE(folder.FileExists());

    SaveAndLoadManager::SaveShowUnboxing(false);
    // This has to be an ASSERT, since the next line dereferences what was read back.
    ASSERT_TRUE(folder.FileExists());
    EXPECT_FALSE(SaveFolder::ReadBack()->showUnboxing);
}

TEST_F(SaveAndLoadManagerTest, MoneyAloneReachesTheFileOnlyAtPauseOrDisable) {
    auto& manager = AddManager();
    SaveAndLoadManager::SaveCurrentScore(250);
    EXPECT_FALSE(folder.FileExists());
    loop.SetPaused(false);
    EXPECT_FALSE(folder.FileExists()) << "resuming is no reason to write";
    loop.SetPaused(true);
    ASSERT_TRUE(folder.FileExists());
    EXPECT_EQ(SaveFolder::ReadBack()->currentScore, 250);

    SaveAndLoadManager::SaveCurrentScore(300);
    // Disabling the manager is the other flush point: it alone brings the file from 250 to 300.
    manager.node().SetActive(false);
    EXPECT_EQ(SaveFolder::ReadBack()->currentScore, 300);
}

// A crash loses at most the last kFlushAfterSeconds of earnings: money (or ball counts) that no
// other write carried is written on its own then, counted in play time whatever the time scale,
// and the wait starts again from the first change after a write.
TEST_F(SaveAndLoadManagerTest, DeferredChangesAreWrittenOnTheirOwnAfterTheFlushWait) {
    AddManager();
    // The fixture steps 60 frames a second, which turns the wait into a frame count. The checks
    // below stand three frames before and three after each deadline, so rounding cannot decide
    // them.
    const int waitFrames = static_cast<int>(SaveAndLoadManager::kFlushAfterSeconds * 60);
    Time::SetTimeScale(0);  // a purchase pulse stops game time, not the wait
    SaveAndLoadManager::SaveCurrentScore(250);
    Frames(waitFrames - 6);
    SaveAndLoadManager::SaveCurrentScore(260);  // still the first change's wait
    Frames(3);
    EXPECT_FALSE(folder.FileExists());
    // This ends three frames past the first change's deadline but only nine after the second
    // change. Had the second change restarted the wait, there would be no file yet.
    Frames(6);
    ASSERT_TRUE(folder.FileExists());
    EXPECT_EQ(SaveFolder::ReadBack()->currentScore, 260);

    Time::SetTimeScale(1);
    SaveAndLoadManager::SaveCurrentScore(300);
    Frames(waitFrames / 2);
    SaveAndLoadManager::SaveMergeCount(1);  // carries the money: the wait is over
    SaveAndLoadManager::SaveCurrentScore(310);
    // The change to 300 is by now about one and a half waits old, and the file still lacks 310.
    // The immediate write thus cancelled the old deadline, and 310 started a wait of its own.
    Frames(waitFrames - 6);
    EXPECT_EQ(SaveFolder::ReadBack()->currentScore, 300);
    Frames(9);
    EXPECT_EQ(SaveFolder::ReadBack()->currentScore, 310);
    // The counter shows writes that a look at the file would miss, such as one that repeats the
    // same content.
    const std::uint64_t writes = SaveSystem::WritesBegun();
    Frames(waitFrames * 3);
    EXPECT_EQ(SaveSystem::WritesBegun(), writes) << "nothing changed, nothing to write";
}

TEST_F(SaveAndLoadManagerTest, AnImmediateWriteCarriesTheDeferredMoney) {
    AddManager();
    SaveAndLoadManager::SaveCurrentScore(42);
    SaveAndLoadManager::SaveMergeCount(3);
    const auto back = SaveFolder::ReadBack();
    EXPECT_EQ(back->currentScore, 42);
    EXPECT_EQ(back->mergeCount, 3);
}

TEST_F(SaveAndLoadManagerTest, WithSavingDisabledOnlyTheUnboxingFlagIsStored) {
    AddManager(false);
    SaveAndLoadManager::SaveCurrentSetIndex(2);
    SaveAndLoadManager::SaveCurrentScore(99);
    SaveAndLoadManager::SaveTutoDone(true);
    // The refused setters leave the record in memory untouched as well, so the loaders still give
    // the defaults.
    EXPECT_EQ(SaveAndLoadManager::LoadCurrentSetIndex(), 0);
    EXPECT_EQ(SaveAndLoadManager::LoadScore(), 0);
    EXPECT_FALSE(folder.FileExists());
    SaveAndLoadManager::SaveShowUnboxing(false);
    ASSERT_TRUE(folder.FileExists());
    const auto back = SaveFolder::ReadBack();
    EXPECT_FALSE(back->showUnboxing);
    // The write made for the flag does not carry the refused set index 2 along.
    EXPECT_EQ(back->currentSetIndex, 0);
}

TEST_F(SaveAndLoadManagerTest, ListInitialisersAppendTheFullTotal) {
    AddManager();
    // The arguments are set 2, build 1, four sets and three builds. The outer list grows to four
    // sets, but only the set asked for gets its three zeros.
    EXPECT_EQ(SaveAndLoadManager::LoadBuildPieceIndex(2, 1, 4, 3), 0);
    const auto& pieces = SaveAndLoadManager::playerData->buildPiecesIndexes;
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_TRUE(pieces[0].empty());
    EXPECT_TRUE(pieces[1].empty());
    EXPECT_EQ(pieces[2], (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_TRUE(pieces[3].empty());

    // A reference to the list inside the record, so the growth made by the loader shows through
    // it.
    auto& completed = SaveAndLoadManager::playerData->buildCompletedOnSets;
    completed = {1, 2};
    EXPECT_EQ(SaveAndLoadManager::LoadCompletedBuildsInTheSet(1, 3), 2);
    // Two entries are fewer than the total of three, so the whole total is appended: 2 + 3 = 5,
    // not a fill up to three. Existing entries keep their places.
    EXPECT_EQ(completed, (std::vector<std::int32_t>{1, 2, 0, 0, 0}));
    EXPECT_EQ(SaveAndLoadManager::LoadCompletedBuildsInTheSet(0, 3), 1) << "long enough now: no growth";
    EXPECT_EQ(completed.size(), 5u);
}

TEST_F(SaveAndLoadManagerTest, BallDataIsTheStoredMapAndSavingKeepsAbsentLevels) {
    AddManager();
    // The result points at the map stored in the record, not at a copy, so a later save shows
    // through it.
    auto balls = SaveAndLoadManager::LoadBallData(0, 1, 2, 3);
    EXPECT_EQ(*balls, (BallCountMap{{BallType::Lvl1, 1}}));
    EXPECT_EQ(SaveAndLoadManager::playerData->ballsInSetsList.size(), 2u);
    EXPECT_EQ(SaveAndLoadManager::playerData->ballsInSetsList[0].ballsInBuildsList.size(), 3u);
    EXPECT_TRUE(SaveAndLoadManager::playerData->ballsInSetsList[1].ballsInBuildsList.empty());

    // Two entries for Lvl2 are stored as the count 2, not as their sum. Lvl1 is absent here, and
    // its stored count stays.
    OrderedMap<BallType, std::vector<int>> live{{BallType::Lvl2, {1, 2}}};
    SaveAndLoadManager::SaveBallData(0, 1, live);
    EXPECT_EQ(*balls, (BallCountMap{{BallType::Lvl1, 1}, {BallType::Lvl2, 2}})) << "the handed-out map changed too";
    EXPECT_TRUE(SaveAndLoadManager::shouldFlushBallData);
    EXPECT_FALSE(folder.FileExists());
}

TEST_F(SaveAndLoadManagerTest, IndicesOutsideTheListsNeitherCrashNorLoseData) {
    AddManager();
    SaveAndLoadManager::playerData->buildCompletedOnSets = {4};
    // Set 3 lies past the list even after growth, so the answer is zero rather than a read beyond
    // the end.
    EXPECT_EQ(SaveAndLoadManager::LoadCompletedBuildsInTheSet(3, 1), 0);
    EXPECT_EQ(SaveAndLoadManager::LoadCompletedBuildsInTheSet(-1, 1), 0);
    SaveAndLoadManager::SaveBuildPieceIndex(5, 2, 7);
    // The saved value is found although the totals passed are smaller than its indices: saving had
    // already grown the lists far enough.
    EXPECT_EQ(SaveAndLoadManager::LoadBuildPieceIndex(5, 2, 1, 1), 7);
    EXPECT_EQ(SaveAndLoadManager::playerData->buildCompletedOnSets[0], 4);
    // A negative set still yields a map that can be dereferenced, only an empty one.
    EXPECT_TRUE(SaveAndLoadManager::LoadBallData(-2, 0, 1, 1)->empty());
}

TEST_F(SaveAndLoadManagerTest, TheRecordSurvivesASceneReloadInMemory) {
    AddManager();
    SaveAndLoadManager::SaveMergeCount(5);
    auto record = SaveAndLoadManager::playerData;
    loop.SetSceneFactory([] {
        auto fresh = std::make_unique<Scene>("again");
        fresh->BeginLoad();
        // The component is added between BeginLoad and EndLoad, as part of the scene's loading.
        fresh->CreateNode("save").AddComponent<SaveAndLoadManager>();
        fresh->EndLoad();
        return fresh;
    });
    loop.ReloadScene();
    Frames(2);
    // This compares pointers, not content: the new scene's manager took over the same record
    // instead of building an equal one from the file.
    EXPECT_EQ(SaveAndLoadManager::playerData, record);
    EXPECT_EQ(SaveAndLoadManager::LoadMergeCount(), 5);
}

TEST_F(SaveAndLoadManagerTest, UniqueIdentitiesRegisterAndKeepTheirFirstValue) {
    AddManager();
    Node& node = scene->CreateNode("identified");
    node.SetActive(false);
    auto& id = node.AddComponent<UniqueID>();
    // Set before activation, because that is when the identity registers itself.
    id.unique_id = "abc";
    node.SetActive(true);
    EXPECT_EQ(UniqueID::GetByID("abc"), &node);
    id.SetValue(3);
    id.SetValue(4);
    // The first value wins; the second call is ignored.
    EXPECT_EQ(id.GetValue(), 3);

    auto& anonymous = scene->CreateNode("anonymous").AddComponent<UniqueID>();
    EXPECT_FALSE(UniqueID::HasID(""));
    EXPECT_FALSE(anonymous.HasValue());
    Destroy(node);
    Frames(1);
    EXPECT_FALSE(UniqueID::HasID("abc"));

    // The length varies from one identity to the next, so the bounds are checked over many draws.
    for (int i = 0; i < 50; ++i) {
        const std::string generated = UniqueID::GenerateUniqueID();
        EXPECT_GE(generated.size(), 11u);
        EXPECT_LE(generated.size(), 16u);
        EXPECT_EQ(generated.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace rollworks::testing
