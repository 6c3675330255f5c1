// Owns the save file: reads the whole container once, hands out saves by name and writes the whole container
// back. Failures never stop the game: it goes on with what it has in memory, and SaveHealth tells the player.
// A file that cannot be read is kept under a name of its own before anything replaces it; one that can be
// neither read nor kept is never replaced.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "game/core/DataFolderLock.h"
#include "game/core/SaveData.h"

namespace rollworks {

class SaveSystem {
public:
    static constexpr const char* FILE_NAME = "player_save.data";
    // An unreadable file is kept as FILE_NAME + UNREADABLE_TAG + "-" + its UTC time (see KeepAside).
    static constexpr const char* UNREADABLE_TAG = ".unreadable";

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
    // How many writes have begun (the record encoded) in this process.
    static std::uint64_t WritesBegun() { return writesBegun_; }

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

    // Takes the data folder's lock (see DataFolderLock), so no second game writes there; from then on no
    // write is made without it (a write retakes it after a failure, or in another data folder).
    static DataFolderLock::Outcome LockDataFolder();
    // Lets the lock go and makes writes lock-free again (tests).
    static void UnlockDataFolder();

private:
    static void ReadIfNeeded();
    static void KeepUnreadable(const std::filesystem::path& file, const std::string& why);
    static void Write();
    static DataFolderLock::Outcome TakeLock();

    static inline std::filesystem::path dataFolder_;
    // Not empty while the file on disk could be neither read nor kept: then nothing replaces it.
    static inline std::string writesRefused_;
    static inline bool backgroundWrites_ = false;
    static inline bool lockWanted_ = false;
    static inline std::uint64_t writesBegun_ = 0;
};

}  // namespace rollworks
