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

// A file larger than `maxBytes` fails unread.
FileRead ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

// Replaces `path` so that, whenever the process or the machine stops, the file holds either its previous
// content or all of `bytes`: written to a temporary file in the same folder, flushed to disk, renamed over
// the old one, and the folder flushed so the rename itself is durable.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Puts `path` at `aside` (replacing an older file there) while `path` stays in place until it is replaced;
// true if there was nothing to move.
bool CopyAside(const std::filesystem::path& path, const std::filesystem::path& aside);

}  // namespace rollworks
