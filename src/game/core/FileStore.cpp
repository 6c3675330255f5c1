/*
 * Reads whole files with a size limit, replaces files by way of a flushed temporary, and keeps
 * copies of a file under new names. A write follows links to the real file, fills a temporary
 * beside it, flushes and closes that, renames it over the target and then flushes the folder; the
 * order is what makes the replacement whole and durable. Keeping a file aside first tries a hard
 * link and falls back to a byte copy. Failures come back as text built from errno, so errno has to
 * be read before another system call can change it.
 */
#include "game/core/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <system_error>

namespace rollworks {

namespace {

// Closes the descriptor on every path out of a function.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    // A copy would close the same descriptor number twice.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closing can report a failed deferred write, so the writer checks it.
    bool Close() {
        // Cleared before closing, so the destructor cannot close the number again once the system
        // has given it to another file.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// The step that failed, on which file, and errno's words.
FileWrite Failure(const char* step, const std::filesystem::path& file, int error) {
    const std::string cause = std::strerror(error);
    return {std::string("cannot ") + step + " " + file.string() + ": " + cause, cause};
}

// One write call may take fewer bytes than asked, so the span shrinks by what was taken: if 4 of
// 10 bytes go out, the next call starts at the fifth. On false, errno holds the reason.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A call that takes nothing and reports no error leaves errno unset, so it gets a value
        // the callers can put into words.
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    // A bare file name has no parent part; its folder is the current one.
    return path.has_parent_path() ? path.parent_path() : ".";
}

// A rename or a new link changes the folder, not the file, so flushing the file alone does not
// make the new name durable.
bool SyncFolderOf(const std::filesystem::path& path) {
    Fd dir(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.get() >= 0 && ::fsync(dir.get()) == 0;
}

// Unique in the process across threads; with the process id, unique among writers.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& path) {
    static std::atomic<std::uint64_t> writes{0};
    std::filesystem::path temp = path;
    // The third write of process 4711 to "save" goes to "save.4711-3.tmp".
    temp += "." + std::to_string(::getpid()) + "-" + std::to_string(++writes) + ".tmp";
    return temp;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    // Year first and every field of fixed width, so names that differ only in their stamp sort by
    // time as plain text.
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Copies `from` to the new file `to` (which must not exist) and flushes it; false with errno set.
bool CopyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    Fd in(::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (in.get() < 0 || ::fstat(in.get(), &info) != 0) {
        error = "cannot read it: " + std::string(std::strerror(errno));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "it is not a regular file, so there are no bytes to copy";
        return false;
    }
    // O_EXCL makes the call fail on a taken name instead of opening the file that has it.
    Fd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (out.get() < 0) {
        // A taken name leaves `error` empty, which is how KeepAside tells "try the next name" from
        // a real failure.
        if (errno == EEXIST) return false;
        error = "cannot make " + to.string() + ": " + std::strerror(errno);
        return false;
    }
    std::vector<std::uint8_t> buffer(64 * 1024);
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Zero bytes read is the end of the file; a negative count is a read error.
            ok = n == 0;
            break;
        }
        if (!WriteAll(out.get(), std::span(buffer).first(static_cast<std::size_t>(n)))) {
            ok = false;
            break;
        }
    }
    ok = ok && ::fsync(out.get()) == 0;
    // Close stands left of the && so that it runs, and its result counts, even when an earlier
    // step has failed.
    ok = out.Close() && ok;
    if (!ok) {
        error = "cannot copy it to " + to.string() + ": " + std::strerror(errno);
        ::unlink(to.c_str());
        return false;
    }
    return true;
}

}  // namespace

FileRead ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileRead result;
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        // ENOTDIR means that a part of the path is a file and not a folder, so nothing can exist
        // at the path either. Other errors keep the file apart from a missing one, as it may well
        // be there.
        result.status = errno == ENOENT || errno == ENOTDIR ? FileRead::Status::Missing : FileRead::Status::Failed;
        result.error = std::strerror(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.error = std::strerror(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = S_ISDIR(info.st_mode) ? "a folder, not a regular file" : "not a regular file";
        return result;
    }
    // Checked before the buffer is sized, so the limit also bounds the memory a read can take.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        result.error =
            "file of " + std::to_string(info.st_size) + " bytes exceeds the limit of " + std::to_string(maxBytes);
        return result;
    }
    result.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    // Reads up to the size measured above, across short reads; bytes appended to the file
    // meanwhile are left out.
    while (done < result.bytes.size()) {
        const ssize_t n = ::read(fd.get(), result.bytes.data() + done, result.bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.error = std::strerror(errno);
            return result;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    // A file that shrank while being read is read as it now is.
    result.bytes.resize(done);
    result.status = FileRead::Status::Read;
    return result;
}

std::filesystem::path FollowLinks(const std::filesystem::path& path) {
    std::filesystem::path at = path;
    // As many hops as the system itself follows before it calls it a loop.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        // symlink_status looks at the link itself and not at what it leads to, so a link to a file
        // not there yet is still followed, and the missing path is then returned as no link.
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, error)) || error) return at;
        const std::filesystem::path next = std::filesystem::read_symlink(at, error);
        if (error) return at;
        // A relative link counts from the folder it lies in: /a/x leading to "b/y" gives /a/b/y.
        at = next.is_absolute() ? next : FolderOf(at) / next;
    }
    return at;
}

FileWrite WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path target = FollowLinks(path);
    // Named after the link's target, so the temporary lies in the target's own folder; rename
    // cannot move a file between file systems.
    const std::filesystem::path temp = TemporaryNameFor(target);
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.get() < 0) return Failure("make", temp, errno);
    FileWrite result;
    // The data must be on disk before the rename, or a power loss could leave the new name on a
    // file without its content.
    if (!WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) result = Failure("write", temp, errno);
    // The close error is reported only when nothing failed before it, so the first cause is the
    // one passed on.
    if (!fd.Close() && result) result = Failure("write", temp, errno);
    if (result && ::rename(temp.c_str(), target.c_str()) != 0) result = Failure("replace", target, errno);
    if (!result) {
        ::unlink(temp.c_str());
        return result;
    }
    // The new content is in place by now; the failure says only that the rename may not survive a
    // power loss.
    if (!SyncFolderOf(target)) return Failure("flush the folder of", target, errno);
    return result;
}

FileWrite WriteFileMakingFolders(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // These are the folders of the file the links lead to, where both the temporary and the target
    // go.
    const std::filesystem::path folder = FolderOf(FollowLinks(path));
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return {"cannot make the folder " + folder.string() + ": " + error.message(), error.message()};
    return WriteFileAtomically(path, bytes);
}

void RemoveLeftoverTemporaries(const std::filesystem::path& path) {
    // FILE.PID-N.tmp, and FILE.tmp, the one name all writes shared before.
    const std::string file = path.filename().string();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(path), error)) {
        const std::string name = entry.path().filename().string();
        // The dot after the file name keeps other files' temporaries out: for "save",
        // "save.4711-3.tmp" and "save.tmp" match but "save2.4711-3.tmp" does not.
        if (name.size() > file.size() && name.starts_with(file + ".") && name.ends_with(".tmp")) {
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

// A hard link shares the file's content instead of copying it. The kept name still holds the old
// bytes after a later WriteFileAtomically, because that puts a new file at `path` and does not
// write into the old one; code that changed the file in place would change the kept one too.
std::filesystem::path KeepAside(const std::filesystem::path& path, const std::string& tag, std::string& error) {
    std::filesystem::path base = path;
    base += tag + "-" + UtcStamp();
    // The first try has no number and the later ones run from "-2" to "-999".
    for (int attempt = 1; attempt < 1000; ++attempt) {
        std::filesystem::path kept = base;
        if (attempt > 1) kept += "-" + std::to_string(attempt);
        // A second name for the same file: the original never leaves its place, and an existing name is
        // never replaced (link refuses it).
        if (::linkat(AT_FDCWD, path.c_str(), AT_FDCWD, kept.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            SyncFolderOf(kept);
            return kept;
        }
        if (errno == EEXIST) continue;
        // A byte copy would need the same source, folder and space, so these errors end the
        // attempt with their reason. Others, such as a link across file systems, go on to the
        // copy.
        if (errno == ENOENT || errno == ENOTDIR || errno == EACCES || errno == ENOSPC || errno == EROFS ||
            errno == EDQUOT) {
            error = std::strerror(errno);
            return {};
        }
        // Folders without hard links (or files this user may not link) get a byte copy instead.
        error.clear();
        if (CopyToNewFile(path, kept, error)) {
            SyncFolderOf(kept);
            return kept;
        }
        // With no error text the copy only found its name taken, and the loop goes on to the next.
        if (!error.empty()) return {};
    }
    error = "every name for it is taken";
    return {};
}

}  // namespace rollworks
