/*
 * Keeps a data folder to one process through a flock on an open descriptor, and that descriptor is
 * the lock. Take lets go of any other folder, makes the new one, opens the lock file and tries the
 * lock without blocking. The winner writes its process id into the file as text, and a process
 * that is refused reads it back through HolderOf for its message. The descriptor is stored only
 * after the lock is won, so held() is true only from then until Release.
 */
#include "game/core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace rollworks {

namespace {

// The process id the holder wrote into the lock file, or empty.
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return {};
    std::string pid(text, static_cast<std::size_t>(n));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    // Text that is not all digits counts as no holder: "4711\n" gives "4711", but "47a" gives an
    // empty string and the message names no process.
    return pid.find_first_not_of("0123456789") == std::string::npos ? pid : std::string();
}

}  // namespace

DataFolderLock::Outcome DataFolderLock::Take(const std::filesystem::path& folder) {
    if (held() && folder == folder_) return {Status::Held, {}};
    Release();
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) return {Status::Failed, "cannot make the data folder " + folder.string() + ": " + made.message()};
    const std::filesystem::path file = folder / FILE_NAME;
    // A lock file this user may only read still locks: flock needs no write access.
    bool writable = true;
    // O_CLOEXEC keeps the descriptor out of programs started by exec, where an inherited copy
    // would hold the lock after this process has ended.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EACCES) {
        writable = false;
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) return {Status::Failed, "cannot open the lock file " + file.string() + ": " + std::strerror(errno)};
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Saved first, since HolderOf and close may both change errno.
        const int why = errno;
        const std::string holder = HolderOf(fd);
        ::close(fd);
        if (why == EWOULDBLOCK)
            return {Status::TakenByAnother, "another Rollworks game" +
                                                (holder.empty() ? "" : " (process " + holder + ")") +
                                                " is playing on the data folder " + folder.string() +
                                                "; close it first, or give this one another --data-dir"};
        return {Status::Failed, "cannot lock " + file.string() + ": " + std::strerror(why)};
    }
    if (writable) {
        const std::string pid = std::to_string(::getpid()) + "\n";
        // Emptied first, or a short id written over a longer one would leave the old one's last
        // digits behind it.
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
            // The holder's id only makes the other game's message clearer; the lock holds without it.
        }
    }
    fd_ = fd;
    folder_ = folder;
    return {Status::Held, {}};
}

void DataFolderLock::Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    folder_.clear();
}

}  // namespace rollworks
