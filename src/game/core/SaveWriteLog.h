// A journal of the save file's replaces, for checking what a game stopped at any moment left on
// disk. Each write asked for adds "begin SEQ CRC SIZE" and each one whose rename is durable adds
// "done SEQ CRC SIZE" (CRC and SIZE as `cksum` prints them for the bytes), one whole line per
// write(2), so a killed process never leaves half a line. Between them, "money T M" lines give
// the money in memory M at T seconds of play, so a test can tell how far the file is behind the
// game at any kill. Off until a file is opened; the game opens the one ROLLWORKS_SAVE_LOG names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace rollworks {

class SaveWriteLog {
public:
    static constexpr const char* ENVIRONMENT_VARIABLE = "ROLLWORKS_SAVE_LOG";

    // Appends to `file` from now on (an empty path turns the journal off); false if it cannot be opened.
    static bool Open(const std::filesystem::path& file);
    static void Close();
    static bool IsOpen();

    struct Entry {
        std::uint64_t sequence = 0;  // from 1 in each process; 0 while the journal is off
        std::uint32_t checksum = 0;
        std::size_t size = 0;
    };
    // A write of `bytes` is asked for.
    static Entry Begin(std::span<const std::uint8_t> bytes);
    // The write `entry` began has replaced the file and the rename is on disk.
    static void Done(const Entry& entry);

    // The money in the record at `playSeconds` of play.
    static void Money(double playSeconds, double money);

    // The POSIX `cksum` checksum of `bytes` (CRC-32 over the bytes and their length).
    static std::uint32_t Checksum(std::span<const std::uint8_t> bytes);
};

}  // namespace rollworks
