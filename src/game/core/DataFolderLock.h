// One game per data folder: an exclusive lock (flock) on a lock file inside it, held until the
// process ends, however it ends. A second game on the same folder is told which process holds it.
#pragma once

#include <filesystem>
#include <string>

namespace rollworks {

class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = "rollworks.lock";

    enum class Status { Held, TakenByAnother, Failed };
    struct Outcome {
        Status status = Status::Failed;
        std::string error;  // for TakenByAnother and Failed: what to tell the player
    };

    DataFolderLock() = default;
    ~DataFolderLock() { Release(); }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Makes the folder if need be and takes its lock without waiting; taking it again is a no-op.
    Outcome Take(const std::filesystem::path& folder);
    void Release();
    bool held() const { return fd_ >= 0; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    int fd_ = -1;
    std::filesystem::path folder_;
};

}  // namespace rollworks
