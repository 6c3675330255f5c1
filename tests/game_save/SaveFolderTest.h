// A fresh data folder per test and the save layer's process-wide state cleared around it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "game/core/PlayerData.h"
#include "game/core/SaveFileFormat.h"
#include "game/core/SaveHealth.h"
#include "game/core/SaveSystem.h"
#include "nrbf/Fixtures.h"

namespace rollworks::testing {

// Gives each test a randomly named folder of its own under the system's temporary folder and
// points SaveSystem at it. The save layer keeps its state in statics, so that state is reset
// before and after each test. Put and OnDisk handle the file directly and do not go through
// SaveSystem, which lets a test set the file up or check it independently of what is in memory.
class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the name is made here, not the folder: the first-start test relies on it not
        // existing.
        folder_ = std::filesystem::temp_directory_path() / ("rollworks-save-" + std::to_string(std::random_device{}()));
        ResetSaveState();
        SaveSystem::SetDataFolder(folder_);
    }
    void TearDown() override {
        ResetSaveState();
        SaveSystem::SetDataFolder({});
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    static void ResetSaveState() {
        SaveSystem::SetBackgroundWrites(false);
        SaveSystem::UnlockDataFolder();
        SaveHealth::Reset();
        PlayerData::player_data.reset();
        SaveSystem::saved_data = SaveData{};
        // Without this the next access would keep using the cleared data and not read the file
        // again.
        SaveSystem::Unload();
    }

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path File() const { return folder_ / SaveSystem::FILE_NAME; }
    // The files kept because they could not be read, oldest name first.
    std::vector<std::filesystem::path> Kept() const {
        std::vector<std::filesystem::path> kept;
        const std::string prefix = std::string(SaveSystem::FILE_NAME) + SaveSystem::UNREADABLE_TAG;
        std::error_code none;
        // With the error code, a missing folder yields an empty loop and not an exception.
        for (const auto& entry : std::filesystem::directory_iterator(folder_, none))
            if (entry.path().filename().string().starts_with(prefix)) kept.push_back(entry.path());
        std::sort(kept.begin(), kept.end());
        return kept;
    }

    void Put(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) const {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The file as a new process would read it.
    SaveData OnDisk() const {
        auto decoded = DecodeSave(ReadBytes(File()));
        EXPECT_TRUE(decoded) << decoded.error();
        return decoded ? decoded.value() : SaveData{};
    }

private:
    std::filesystem::path folder_;
};

}  // namespace rollworks::testing
