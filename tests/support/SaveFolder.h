// A fresh, empty data folder per test, with the save layer's process-wide state cleared, so no
// test sees another's record or file.
#pragma once

#include <filesystem>
#include <random>
#include <string>

#include "game/core/FileStore.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/SaveFileFormat.h"
#include "game/core/SaveSystem.h"

namespace rollworks::testing {

class SaveFolder {
public:
    SaveFolder() {
        std::random_device entropy;
        path_ = std::filesystem::temp_directory_path() / ("rollworks-test-" + std::to_string(entropy()));
        std::filesystem::create_directories(path_);
        ResetSaveState();
        SaveSystem::SetDataFolder(path_);
    }
    ~SaveFolder() {
        ResetSaveState();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file() const { return path_ / SaveSystem::FILE_NAME; }
    bool FileExists() const { return std::filesystem::exists(file()); }

    // Reads the file back as a new process would.
    static std::shared_ptr<PlayerData> ReadBack() {
        SaveSystem::saved_data = SaveData{};
        SaveSystem::Unload();
        return SaveSystem::Load(SaveSystem::GetLastSave());
    }

    // The record the file holds now, after the writes under way, decoded from its bytes without
    // touching the save layer in use: what a start after a kill would read. Null when there is
    // no readable file.
    static std::shared_ptr<PlayerData> OnDisk() {
        SaveSystem::FinishWrites();
        const FileRead file = ReadWholeFile(SaveSystem::SaveFilePath(), kMaxSaveFileBytes);
        if (file.status != FileRead::Status::Read) return nullptr;
        auto decoded = DecodeSave(file.bytes);
        if (!decoded) return nullptr;
        const auto* player = decoded.value().saved_games.Find(decoded.value().last_save);
        return player ? *player : nullptr;
    }

    static void ResetSaveState() {
        PlayerData::player_data.reset();
        SaveSystem::saved_data = SaveData{};
        SaveSystem::Unload();
        SaveAndLoadManager::playerData.reset();
        SaveAndLoadManager::saveData = false;
        SaveAndLoadManager::shouldFlushBallData = false;
        SaveAndLoadManager::unwritten = false;
    }

private:
    std::filesystem::path path_;
};

}  // namespace rollworks::testing
