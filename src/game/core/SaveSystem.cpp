#include "game/core/SaveSystem.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "game/core/BackgroundFileWriter.h"
#include "game/core/FileStore.h"
#include "game/core/SaveFileFormat.h"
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

void SaveSystem::ReadIfNeeded() {
    if (loaded) return;
    FinishWrites();  // a read sees every save asked for before it
    unreadableOnDisk_ = false;
    try {
        const FileRead file = ReadWholeFile(SaveFilePath(), kMaxSaveFileBytes);
        if (file.status == FileRead::Status::Read) {
            auto decoded = DecodeSave(file.bytes);
            if (decoded) {
                saved_data = std::move(decoded.value());
            } else {
                unreadableOnDisk_ = true;
            }
        } else if (file.status == FileRead::Status::Failed) {
            unreadableOnDisk_ = true;
        }
    } catch (...) {
        // Nothing may stop the game from starting: it goes on with the container it has.
    }
    loaded = true;
}

void SaveSystem::Write() {
    // A file that was never read is never replaced.
    if (!loaded) return;
    saving = true;
    try {
        std::vector<std::uint8_t> bytes = EncodeSave(saved_data);
        const SaveWriteLog::Entry logged = SaveWriteLog::Begin(bytes);
        const std::filesystem::path file = SaveFilePath();
        // Keep the file the game could not read (the newest such file) before a new save replaces it.
        std::filesystem::path aside;
        if (unreadableOnDisk_) aside = std::filesystem::path(file) += UNREADABLE_SUFFIX;
        if (backgroundWrites_) {
            // The writer puts the unreadable file aside before its first replace, even if that write fails.
            Writer().Submit({file, std::move(bytes), std::move(aside), [logged] { SaveWriteLog::Done(logged); }});
            unreadableOnDisk_ = false;
        } else {
            std::error_code ignored;
            std::filesystem::create_directories(file.parent_path(), ignored);
            if (!aside.empty()) CopyAside(file, aside);
            if (WriteFileAtomically(file, bytes)) {
                unreadableOnDisk_ = false;
                SaveWriteLog::Done(logged);
            }
        }
    } catch (...) {
        // A failed write leaves the record in memory; the next write tries again.
    }
    saving = false;
}

}  // namespace rollworks
