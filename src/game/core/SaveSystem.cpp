#include "game/core/SaveSystem.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "game/core/BackgroundFileWriter.h"
#include "game/core/FileStore.h"
#include "game/core/SaveFileFormat.h"
#include "game/core/SaveHealth.h"
#include "game/core/SaveWriteLog.h"

namespace rollworks {

namespace {

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// Lives until the process ends, finishing the last write before it goes.
BackgroundFileWriter& Writer() {
    static BackgroundFileWriter writer;
    return writer;
}

DataFolderLock& Lock() {
    static DataFolderLock lock;
    return lock;
}

// The unreadable file kept last: read again unchanged (after an Unload), it is not kept a second time.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    bool operator==(const FileIdentity& o) const {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec;
    }
};
FileIdentity keptIdentity;

FileIdentity IdentityOf(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return {};
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

}  // namespace

std::string SaveSystem::GetLastSave() {
    ReadIfNeeded();
    return saved_data.last_save;
}

bool SaveSystem::HasLoad(const std::string& save_name) {
    ReadIfNeeded();
    return saved_data.saved_games.Contains(save_name);
}

std::shared_ptr<PlayerData> SaveSystem::Load(const std::string& save_name) {
    ReadIfNeeded();
    const auto* player = saved_data.saved_games.Find(save_name);
    return player ? *player : nullptr;
}

void SaveSystem::Save(const std::string& save_name, std::shared_ptr<PlayerData> player) {
    ReadIfNeeded();
    if (save_name.empty()) return;
    saved_data.saved_games[save_name] = std::move(player);
    saved_data.last_save = save_name;
    Write();
}

void SaveSystem::Delete(const std::string& save_name) {
    ReadIfNeeded();
    if (save_name.empty()) return;
    saved_data.saved_games.Erase(save_name);
    saved_data.last_save.clear();
    Write();
}

void SaveSystem::Unload() {
    loaded = false;
}

bool SaveSystem::IsSaving() {
    return saving || Writer().Busy();
}

void SaveSystem::SetBackgroundWrites(bool on) {
    if (!on) FinishWrites();
    backgroundWrites_ = on;
}

void SaveSystem::FinishWrites() {
    Writer().Wait();
}

void SaveSystem::SetDataFolder(std::filesystem::path folder) {
    dataFolder_ = std::move(folder);
}

std::filesystem::path SaveSystem::DataFolder() {
    if (!dataFolder_.empty()) return dataFolder_;
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "rollworks";
    }
    return HomeFolder() / ".local" / "share" / "rollworks";
}

std::filesystem::path SaveSystem::SaveFilePath() {
    return DataFolder() / FILE_NAME;
}

DataFolderLock::Outcome SaveSystem::LockDataFolder() {
    lockWanted_ = true;
    return TakeLock();
}

void SaveSystem::UnlockDataFolder() {
    FinishWrites();
    lockWanted_ = false;
    Lock().Release();
}

DataFolderLock::Outcome SaveSystem::TakeLock() {
    const bool had = Lock().held() && Lock().folder() == DataFolder();
    DataFolderLock::Outcome outcome = Lock().Take(DataFolder());
    // Holding the folder, every temporary file there is a leftover of a killed write of ours.
    if (!had && outcome.status == DataFolderLock::Status::Held) RemoveLeftoverTemporaries(FollowLinks(SaveFilePath()));
    return outcome;
}

void SaveSystem::ReadIfNeeded() {
    if (loaded) return;
    FinishWrites();  // a read sees every save asked for before it
    writesRefused_.clear();
    try {
        const std::filesystem::path file = SaveFilePath();
        const FileRead read = ReadWholeFile(file, kMaxSaveFileBytes);
        std::string why;
        if (read.status == FileRead::Status::Read) {
            auto decoded = DecodeSave(read.bytes);
            if (decoded) {
                saved_data = std::move(decoded.value());
            } else {
                why = "not a readable save: " + decoded.error();
            }
        } else if (read.status == FileRead::Status::Failed) {
            why = read.error;
        }
        if (!why.empty()) KeepUnreadable(file, why);
    } catch (...) {
        // Nothing may stop the game from starting: it goes on with the container it has.
    }
    loaded = true;
}

void SaveSystem::KeepUnreadable(const std::filesystem::path& file, const std::string& why) {
    // Kept beside the file a link leads to, so that the kept name holds the old content itself.
    const std::filesystem::path real = FollowLinks(file);
    const FileIdentity identity = IdentityOf(real);
    if (identity.size >= 0 && identity == keptIdentity) return;
    std::string error;
    const std::filesystem::path kept = KeepAside(real, UNREADABLE_TAG, error);
    if (kept.empty()) {
        writesRefused_ = "the save " + file.string() + " could not be read nor kept aside (" + error + ")";
        SaveHealth::UnreadableAndNotKept(file, why, error);
        return;
    }
    keptIdentity = identity;
    SaveHealth::Unreadable(file, why, kept);
}

void SaveSystem::Write() {
    // A file that was never read is never replaced.
    if (!loaded) return;
    saving = true;
    try {
        if (!writesRefused_.empty()) {
            SaveHealth::WriteFailed(writesRefused_, "the old save could not be read nor kept aside");
            saving = false;
            return;
        }
        if (lockWanted_) {
            const DataFolderLock::Outcome lock = TakeLock();
            if (lock.status != DataFolderLock::Status::Held) {
                SaveHealth::WriteFailed(lock.error, lock.error);
                saving = false;
                return;
            }
        }
        std::vector<std::uint8_t> bytes = EncodeSave(saved_data);
        ++writesBegun_;
        const SaveWriteLog::Entry logged = SaveWriteLog::Begin(bytes);
        auto finished = [logged](const FileWrite& result) {
            if (result) {
                SaveWriteLog::Done(logged);
                SaveHealth::WriteDone();
            } else {
                SaveHealth::WriteFailed(result.error, result.cause);
            }
        };
        if (backgroundWrites_) {
            Writer().Submit({SaveFilePath(), std::move(bytes), std::move(finished)});
        } else {
            finished(WriteFileMakingFolders(SaveFilePath(), bytes));
        }
    } catch (...) {
        // A failed write leaves the record in memory; the next write tries again.
    }
    saving = false;
}

}  // namespace rollworks
