// Owns the save file: reads the whole container once, hands out saves by name and writes the whole container
// back. Failures are swallowed: the game goes on with what it has in memory.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "game/core/SaveData.h"

namespace rollworks {

class SaveSystem {
public:
    static constexpr const char* FILE_NAME = "player_save.data";
    // Where an unreadable file is moved before a new save replaces it.
    static constexpr const char* UNREADABLE_SUFFIX = ".unreadable";

    static inline bool loaded = false;  // the file has been read, or found absent or unreadable
    static inline bool saving = false;  // true only while the file is being written
    static inline SaveData saved_data;

    static std::string GetLastSave();
    static bool HasLoad(const std::string& save_name);
    static std::shared_ptr<PlayerData> Load(const std::string& save_name);
    // With an empty name nothing happens.
    static void Save(const std::string& save_name, std::shared_ptr<PlayerData> player);
    static void Delete(const std::string& save_name);
    // The next access reads the file again.
    static void Unload();
    // True while a write is waiting or running.
    static bool IsSaving();

    // Off by default: each save is on disk when Save or Delete returns. On, the frame that
    // saves pays only for encoding, and the file is written (and flushed to disk) on a thread
    // of its own; the game turns it on. Reading the file again waits for the writes first.
    static void SetBackgroundWrites(bool on);
    // Returns once every save asked for is written or has failed (before the process ends).
    static void FinishWrites();

    // The persistent data folder: set by --data-dir and by tests; otherwise $XDG_DATA_HOME/rollworks, else
    // ~/.local/share/rollworks. It is created on the first write.
    static void SetDataFolder(std::filesystem::path folder);
    static std::filesystem::path DataFolder();
    static std::filesystem::path SaveFilePath();

private:
    static void ReadIfNeeded();
    static void Write();

    static inline std::filesystem::path dataFolder_;
    // The last read found a file it could not decode; it is moved aside before the next write replaces it.
    static inline bool unreadableOnDisk_ = false;
    static inline bool backgroundWrites_ = false;
};

}  // namespace rollworks
