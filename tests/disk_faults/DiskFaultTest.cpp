// The data folder full, read-only, past the file size limit or removed while the game plays,
// with saves written in the call and beside the game: the game goes on with its record in
// memory, nothing throws, the last good file stays as it was through the fault, and the first
// save after the fault clears holds everything played meanwhile. The first failed write and the
// first good one after it are each said once, with the reason, and the failures are counted.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <random>

#include "ScratchMount.h"
#include "game/core/FileStore.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveFileFormat.h"
#include "game/core/SaveHealth.h"
#include "game/core/SaveSystem.h"

namespace rollworks {
namespace {

using testing::ScratchMount;

// Param: true when saves are written beside the game, as the game does.
class DiskFaultTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ResetSaveState();
        SaveHealth::SetSink([this](const std::string& line) { said_.push_back(line); });
    }
    void TearDown() override {
        ResetSaveState();
        SaveSystem::SetDataFolder({});
    }
    static void ResetSaveState() {
        SaveSystem::SetBackgroundWrites(false);
        SaveHealth::Reset();
        PlayerData::player_data.reset();
        SaveSystem::saved_data = SaveData{};
        SaveSystem::Unload();
    }

    void Play(const std::filesystem::path& folder) {
        folder_ = folder;
        SaveSystem::SetDataFolder(folder);
        SaveSystem::SetBackgroundWrites(GetParam());
        PlayerData::Load();
        // Several pages of save, so a nearly full folder fails the write partway through.
        for (int i = 0; i < 400; ++i) PlayerData::Get()->SetUniqueID("piece" + std::to_string(i), i);
        PlayerData::Get()->mergeCount = 1;
        Save();
        ASSERT_EQ(MergeCountOnDisk(), 1);
    }
    // A save as the game makes it, waited for so the disk can be looked at.
    static void Save() {
        EXPECT_NO_THROW(PlayerData::Save());
        SaveSystem::FinishWrites();
        EXPECT_FALSE(SaveSystem::IsSaving());
    }
    // The saved merge count as a new process would read it; -1 when there is no readable save.
    int MergeCountOnDisk() const {
        const FileRead file = ReadWholeFile(folder_ / SaveSystem::FILE_NAME, kMaxSaveFileBytes);
        if (file.status != FileRead::Status::Read) return -1;
        auto save = DecodeSave(file.bytes);
        if (!save || !save.value().saved_games.Contains("player")) return -1;
        return (*save.value().saved_games.Find("player"))->mergeCount;
    }
    // Plays on through the fault, then checks the first save after it holds everything.
    void SaveThroughFault(const std::function<void()>& clear) {
        ASSERT_FALSE(WriteFileAtomically(folder_ / "probe", std::vector<std::uint8_t>(8192)))
            << "no fault to play through";
        said_.clear();
        PlayerData::Get()->mergeCount = 2;
        Save();
        PlayerData::Get()->ballsCount = 9;
        Save();
        EXPECT_EQ(PlayerData::Get()->mergeCount, 2);
        EXPECT_EQ(MergeCountOnDisk(), 1) << "the last good save is kept through the fault";
        ASSERT_EQ(said_.size(), 1u) << "the first failure alone is said";
        EXPECT_EQ(said_[0].rfind("progress is not being saved: cannot ", 0), 0u) << said_[0];
        const SaveHealth::Figures during = SaveHealth::Get();
        EXPECT_TRUE(during.failing);
        EXPECT_EQ(during.failed, 2u);
        EXPECT_EQ(SaveHealth::Notice().rfind("Progress is not being saved: ", 0), 0u);
        clear();
        PlayerData::Get()->mergeCount = 3;
        Save();
        ASSERT_EQ(MergeCountOnDisk(), 3);
        ASSERT_EQ(said_.size(), 2u);
        EXPECT_EQ(said_[1], "progress is being saved again (2 failed writes so far)");
        EXPECT_FALSE(SaveHealth::Get().failing);
        EXPECT_EQ(SaveHealth::Notice(), "");
        SaveSystem::saved_data = SaveData{};
        SaveSystem::Unload();
        const auto reread = SaveSystem::Load("player");
        ASSERT_TRUE(reread);
        EXPECT_EQ(reread->ballsCount, 9);
        EXPECT_EQ(reread->unique_ids->size(), 400u);
        EXPECT_FALSE(std::filesystem::exists(folder_ / (std::string(SaveSystem::FILE_NAME) + ".tmp")));
    }

    std::filesystem::path folder_;
    std::vector<std::string> said_;
};

TEST_P(DiskFaultTest, AFullFolderKeepsTheLastSaveAndTheNextSaveAfterSpaceIsFreedHoldsAll) {
    ScratchMount disk(256 * 1024);
    if (!disk.available())
        GTEST_SKIP() << "cannot mount a small memory file system here (" << disk.whyNot()
                     << "); a full data folder is tested where the tests run as root with mount rights";
    Play(disk.path() / "rollworks");
    disk.Fill(4096);  // less than one save: the write fails partway through
    SaveThroughFault([&] { disk.Unfill(); });
}

TEST_P(DiskFaultTest, AReadOnlyFolderKeepsTheLastSaveAndTheNextSaveAfterItIsWritableHoldsAll) {
    ScratchMount disk(256 * 1024);
    if (disk.available()) {
        Play(disk.path() / "rollworks");
        ASSERT_TRUE(disk.SetReadOnly(true));
        SaveThroughFault([&] { ASSERT_TRUE(disk.SetReadOnly(false)); });
        return;
    }
    // The permission bits stop everyone but root.
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root without mount rights (" << disk.whyNot()
                     << "): no way to make a folder read-only here";
    Play(disk.path() / "rollworks");
    ASSERT_EQ(::chmod(folder_.c_str(), 0555), 0);
    SaveThroughFault([&] { ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0); });
}

// A write stopped partway by the file size limit, as by a full disk, where no mount is possible.
TEST_P(DiskFaultTest, AWriteCutShortKeepsTheLastSaveAndTheNextWholeWriteHoldsAll) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rollworks-faults-" + std::to_string(std::random_device{}()));
    Play(folder);
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    auto* const previousHandler = ::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
    rlimit cut = before;
    cut.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &cut), 0);
    SaveThroughFault([&] { ::setrlimit(RLIMIT_FSIZE, &before); });
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, previousHandler);
    std::filesystem::remove_all(folder);
}

TEST_P(DiskFaultTest, AFolderRemovedDuringPlayIsMadeAgainByTheNextSave) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rollworks-faults-" + std::to_string(std::random_device{}()));
    Play(folder / "data");
    std::filesystem::remove_all(folder);
    PlayerData::Get()->mergeCount = 2;
    PlayerData::Get()->ballsCount = 9;
    Save();
    EXPECT_EQ(MergeCountOnDisk(), 2);
    SaveSystem::saved_data = SaveData{};
    SaveSystem::Unload();
    const auto reread = SaveSystem::Load("player");
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->ballsCount, 9);
    EXPECT_EQ(reread->unique_ids->size(), 400u);
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(WriteModes, DiskFaultTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "BesideTheGame" : "InTheCall";
});

}  // namespace
}  // namespace rollworks
