// The save layer on a real folder: when the file is read and written, names, deletion, and the two repairs:
// whole-file atomic replacement and keeping an unreadable file aside.
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "SaveFolderTest.h"

namespace rollworks {
namespace {

using testing::SaveFolderTest;

// Drives the save layer through PlayerData and SaveSystem on a real folder and compares what it
// holds in memory with what is on disk. Loading reads the file once and picks a record; saving
// puts the record in use under a name and writes the whole file. Tests that change the file behind
// the layer's back must unload before the change is seen. The last test leaves files alone and
// checks only how the path is chosen from the environment.
TEST_F(SaveFolderTest, FirstStartUsesDefaultsAndCreatesNoFileUntilTheFirstWrite) {
    PlayerData::Load();
    ASSERT_TRUE(PlayerData::IsLoaded());
    const PlayerData& p = *PlayerData::Get();
    EXPECT_EQ(p.currentScore, 0.0f);
    EXPECT_EQ(p.currentSetIndex, 0);
    EXPECT_EQ(p.currentBuildIndex, 0);
    EXPECT_EQ(p.ballsCount, 1);
    EXPECT_TRUE(p.showUnboxing);
    // Loading must not even create the folder.
    EXPECT_FALSE(std::filesystem::exists(Folder()));

    PlayerData::Get()->showUnboxing = false;
    PlayerData::Save();
    const SaveData disk = OnDisk();
    EXPECT_EQ(disk.last_save, "player");
    ASSERT_TRUE(disk.saved_games.Find("player"));
    EXPECT_FALSE((*disk.saved_games.Find("player"))->showUnboxing);
    EXPECT_EQ((*disk.saved_games.Find("player"))->version, "0.01");
}

TEST_F(SaveFolderTest, TheFileIsReadOnceUntilUnloaded) {
    PlayerData::Load();
    PlayerData::Save();
    SaveData other;
    other.last_save = "elsewhere";
    // The file is replaced behind the layer's back; the answers below still come from memory until
    // Unload.
    Put(File(), EncodeSave(other));
    EXPECT_EQ(SaveSystem::GetLastSave(), "player");
    EXPECT_TRUE(SaveSystem::HasLoad("player"));

    SaveSystem::Unload();
    EXPECT_EQ(SaveSystem::GetLastSave(), "elsewhere");
    EXPECT_FALSE(SaveSystem::HasLoad("player"));
    EXPECT_EQ(SaveSystem::Load("player"), nullptr);
}

TEST_F(SaveFolderTest, LoadKeepsTheRecordInUseAcrossReloadsAndUnloadDropsIt) {
    Put(File(), testing::Fixture("rich.data"));
    PlayerData::Load();
    const auto first = PlayerData::Get();
    EXPECT_EQ(first->ballsCount, 42);
    PlayerData::Load("slot2");  // a record is in use: it stays
    EXPECT_EQ(PlayerData::Get(), first);

    PlayerData::Unload();
    EXPECT_FALSE(PlayerData::IsLoaded());
    PlayerData::Load("slot2");
    // A new record has 1 ball, so the 0 proves that this one came from the file.
    EXPECT_EQ(PlayerData::Get()->ballsCount, 0);

    PlayerData::NewGame();
    EXPECT_EQ(PlayerData::Get()->ballsCount, 1);
    EXPECT_EQ(OnDisk().saved_games.size(), 2u);  // a new game is not written
}

TEST_F(SaveFolderTest, SaveUsesTheLastSavesNameAndStampsTheRecord) {
    Put(File(), testing::Fixture("legacy_library.data"));
    PlayerData::Load();
    ASSERT_TRUE(PlayerData::Get()->unique_ids);  // repaired on load
    PlayerData::Get()->version = "old";
    // The name in memory decides where the record goes: loaded from the legacy file, it is written
    // under "slot9".
    SaveSystem::saved_data.last_save = "slot9";
    PlayerData::Save();
    const SaveData disk = OnDisk();
    EXPECT_EQ(disk.last_save, "slot9");
    const PlayerData& saved = **disk.saved_games.Find("slot9");
    // Saving overwrites the version set above, along with the time.
    EXPECT_EQ(saved.version, "0.01");
    EXPECT_EQ(saved.last_save.kind, nrbf::DateTimeKind::Local);
    EXPECT_GT(saved.last_save.ticks, 639'000'000'000'000'000);  // later than 2025
    ASSERT_TRUE(saved.unique_ids);
}

TEST_F(SaveFolderTest, AnEmptyNameChangesNothing) {
    PlayerData::Load();
    SaveSystem::Save("", PlayerData::Get());
    SaveSystem::Delete("");
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_TRUE(SaveSystem::saved_data.saved_games.empty());
}

TEST_F(SaveFolderTest, DeleteRemovesTheSaveClearsTheLastNameAndWrites) {
    Put(File(), testing::Fixture("rich.data"));
    // Nothing was loaded before this call, so Delete has to read the file itself; otherwise
    // "slot2" would be missing from what it writes back.
    SaveSystem::Delete("player");
    const SaveData disk = OnDisk();
    EXPECT_EQ(disk.last_save, "");
    EXPECT_FALSE(disk.saved_games.Contains("player"));
    EXPECT_TRUE(disk.saved_games.Contains("slot2"));
    // With no last save, the record is written under "player".
    PlayerData::Load();
    PlayerData::Save();
    EXPECT_EQ(OnDisk().last_save, "player");
}

TEST_F(SaveFolderTest, UniqueIdsKeepTheirFirstValue) {
    PlayerData p;
    p.SetUniqueID("gate", 3);
    p.SetUniqueID("gate", 9);
    p.SetUniqueID("", 1);
    EXPECT_EQ(p.GetUniqueID("gate"), 3);
    EXPECT_TRUE(p.HasUniqueID("gate"));
    EXPECT_EQ(p.unique_ids->size(), 1u);
    p.RemoveUniqueID("gate");
    p.RemoveUniqueID("never");
    EXPECT_FALSE(p.HasUniqueID("gate"));
    // An unknown name gives 0, which could also be a stored value; HasUniqueID tells the two
    // apart.
    EXPECT_EQ(p.GetUniqueID("gate"), 0);
    // Reading ids must work on a null map as well, the state of an old save before FixData.
    p.unique_ids.reset();
    EXPECT_EQ(p.GetUniqueID("gate"), 0);
    p.FixData();
    ASSERT_TRUE(p.unique_ids);
    EXPECT_TRUE(p.unique_ids->empty());
}

// The file is replaced whole: no temporary file stays behind, and a stale one from a killed write is reused.
TEST_F(SaveFolderTest, WritesReplaceTheFileWhole) {
    std::filesystem::path stale = File();
    // += extends the file name itself, where /= would add a path level.
    stale += ".tmp";
    Put(stale, {1, 2, 3});
    PlayerData::Load();
    PlayerData::Save();
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(OnDisk().saved_games.Contains("player"));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(Folder())) ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST_F(SaveFolderTest, AFailedWriteIsSwallowedAndTheNextOneTriesAgain) {
    // The folder's path is now taken by an empty file, so no save can be created below it.
    Put(Folder(), {});  // a plain file where the folder should be
    PlayerData::Load();
    PlayerData::Get()->mergeCount = 5;
    PlayerData::Save();
    // A failed write must also end the saving state, and the record in memory keeps its changes
    // for the next try.
    EXPECT_FALSE(SaveSystem::IsSaving());
    EXPECT_EQ(PlayerData::Get()->mergeCount, 5);

    std::filesystem::remove(Folder());
    PlayerData::Save();
    EXPECT_EQ((*OnDisk().saved_games.Find("player"))->mergeCount, 5);
}

TEST_F(SaveFolderTest, AnUnreadableFileIsKeptAsideBeforeANewSaveReplacesIt) {
    const std::vector<std::uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
    Put(File(), garbage);
    PlayerData::Load();
    EXPECT_EQ(PlayerData::Get()->ballsCount, 1);     // a new record
    EXPECT_EQ(testing::ReadBytes(File()), garbage);  // untouched until the first write
    EXPECT_FALSE(std::filesystem::exists(Unreadable()));

    PlayerData::Save();
    EXPECT_EQ(testing::ReadBytes(Unreadable()), garbage);
    EXPECT_TRUE(OnDisk().saved_games.Contains("player"));

    // Later writes leave it alone; a newer unreadable file takes its place.
    PlayerData::Save();
    EXPECT_EQ(testing::ReadBytes(Unreadable()), garbage);
    auto truncated = testing::Fixture("rich.data");
    truncated.resize(100);
    Put(File(), truncated);
    // Without this, Load would keep the record in use and the truncated file would not be noticed.
    PlayerData::Unload();
    PlayerData::Load();
    PlayerData::Save();
    EXPECT_EQ(testing::ReadBytes(Unreadable()), truncated);
}

// Sets an environment variable for one scope and puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string before setenv runs, since the pointer from getenv
        // may not stay valid after the variable changes.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // A variable that was not set before is removed again and not left empty, because the two
        // can mean different things to a reader.
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used
    // below do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(SaveFolderTest, TheDataFolderFollowsXdgThenHome) {
    // Clears the folder chosen in SetUp, so that the path is worked out from the environment.
    SaveSystem::SetDataFolder({});
    const ScopedEnv home("HOME", "/home/player");
    {
        const ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(SaveSystem::SaveFilePath(), "/data/xdg/rollworks/player_save.data");
    }
    // The XDG rules accept only absolute paths, so a relative one counts as unset and HOME
    // decides.
    const ScopedEnv relative("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(SaveSystem::SaveFilePath(), "/home/player/.local/share/rollworks/player_save.data");
}

}  // namespace
}  // namespace rollworks
