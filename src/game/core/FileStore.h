// Whole-file reads and crash-safe whole-file writes for the save file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace rollworks {

struct FileRead {
    enum class Status { Read, Missing, Failed };
    Status status = Status::Failed;
    std::vector<std::uint8_t> bytes;
    std::string error;  // why it failed, for Missing and Failed
};

// A file larger than `maxBytes` fails unread, and so does anything that is not a regular file (a
// folder, a pipe, a device): it is opened without waiting, so a pipe with no writer cannot hang the read.
FileRead ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

// How a write ended: `error` is empty when it was done, else it says which step failed on which file
// and why; `cause` is the system's own words alone ("No space left on device"), for short notices.
struct FileWrite {
    std::string error;
    std::string cause;
    explicit operator bool() const { return error.empty(); }
};

// Replaces `path` so that, whenever the process or the machine stops, the file holds either its previous
// content or all of `bytes`: written to a temporary file in the same folder, flushed to disk, renamed over
// the old one, and the folder flushed so the rename itself is durable. The temporary file's name is unique
// to this process and this write, so two writers never rename each other's half-written files. A symbolic
// link at `path` is written through: the file it leads to is replaced and the link stays.
FileWrite WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
// The same, making the folders that lead to `path` first.
FileWrite WriteFileMakingFolders(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The file a chain of symbolic links at `path` leads to (even one not there yet); `path` itself when it
// is no link. A loop of links gives the last link reached.
std::filesystem::path FollowLinks(const std::filesystem::path& path);

// Temporary files left beside `path` by writes that were killed before their rename.
void RemoveLeftoverTemporaries(const std::filesystem::path& path);

// Keeps the file at `path` under a new name beside it, `path` + `tag` + "-" + the UTC time (and "-2",
// "-3" ... when taken), while `path` stays in place: never replaces any file. The name it was kept
// under, or empty with `error` set.
std::filesystem::path KeepAside(const std::filesystem::path& path, const std::string& tag, std::string& error);

}  // namespace rollworks
