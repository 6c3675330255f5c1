// Saves written beside the game: each save returns before its file is on disk, yet the file
// ends as the newest save, a read waits for the writes, and an unreadable file is still kept
// aside before it is replaced.
#include "SaveFolderTest.h"

namespace rollworks {
namespace {

using testing::SaveFolderTest;

TEST_F(SaveFolderTest, BackgroundSavesEndAsTheNewestAndAReadWaitsForThem) {
    SaveSystem::SetBackgroundWrites(true);
    PlayerData::Load();
    for (int i = 1; i <= 30; ++i) {
        PlayerData::Get()->mergeCount = i;
        PlayerData::Save();
    }
    // A read as at the next start: it waits for the writes, then finds the last save.
    SaveSystem::saved_data = SaveData{};
    SaveSystem::Unload();
    const auto reread = SaveSystem::Load(SaveSystem::GetLastSave());
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->mergeCount, 30);
    EXPECT_FALSE(SaveSystem::IsSaving());
    EXPECT_EQ((*OnDisk().saved_games.Find("player"))->mergeCount, 30);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(File()) += ".tmp"));
}

TEST_F(SaveFolderTest, BackgroundSavesKeepAnUnreadableFileAside) {
    const std::vector<std::uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
    Put(File(), garbage);
    SaveSystem::SetBackgroundWrites(true);
    PlayerData::Load();
    PlayerData::Get()->mergeCount = 7;
    PlayerData::Save();
    PlayerData::Save();
    SaveSystem::FinishWrites();
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_EQ(testing::ReadBytes(Kept()[0]), garbage);
    EXPECT_EQ((*OnDisk().saved_games.Find("player"))->mergeCount, 7);
    // Later writes leave the kept file alone.
    PlayerData::Save();
    SaveSystem::FinishWrites();
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_EQ(testing::ReadBytes(Kept()[0]), garbage);
}

}  // namespace
}  // namespace rollworks
