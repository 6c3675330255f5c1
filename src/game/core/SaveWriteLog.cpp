/*
 * Appends text lines to one file descriptor shared by the calling threads under one mutex. Begin
 * numbers and checksums a write and returns the entry, which the caller hands back to Done so that
 * both lines carry the same three values. While the descriptor is -1, nothing is written.
 */
#include "game/core/SaveWriteLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <mutex>

namespace rollworks {

namespace {

// Begin runs on the frame's thread and Done on the writer's, so the state is shared under a lock.
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
int logFd = -1;
std::uint64_t lastSequence = 0;

// The caller holds the lock and has checked that logFd is open. The longest line, with 20-digit
// sequence and size, is 59 characters, so it fits the buffer.
void AppendLine(const char* kind, const SaveWriteLog::Entry& entry) {
    char line[96];
    const int length =
        std::snprintf(line, sizeof line, "%s %llu %u %zu\n", kind, static_cast<unsigned long long>(entry.sequence),
                      static_cast<unsigned>(entry.checksum), entry.size);
    if (length <= 0) return;
    // One write with O_APPEND: the line lands whole or not at all, whatever happens to the process next.
    if (::write(logFd, line, static_cast<std::size_t>(length)) < 0) return;  // the journal is best effort
}

// Entry i is the remainder of byte i shifted through the polynomial, top bit first: table[1] is
// 0x04C11DB7.
std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i << 24;
        for (int bit = 0; bit < 8; ++bit) c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : c << 1;
        table[i] = c;
    }
    return table;
}

}  // namespace

bool SaveWriteLog::Open(const std::filesystem::path& file) {
    // Close takes the non-recursive mutex itself, so it must run before the guard below.
    Close();
    if (file.empty()) return true;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    std::lock_guard guard(Lock());
    logFd = fd;
    lastSequence = 0;
    return fd >= 0;
}

void SaveWriteLog::Close() {
    std::lock_guard guard(Lock());
    if (logFd >= 0) ::close(logFd);
    logFd = -1;
}

bool SaveWriteLog::IsOpen() {
    std::lock_guard guard(Lock());
    return logFd >= 0;
}

SaveWriteLog::Entry SaveWriteLog::Begin(std::span<const std::uint8_t> bytes) {
    std::lock_guard guard(Lock());
    if (logFd < 0) return {};
    const Entry entry{++lastSequence, Checksum(bytes), bytes.size()};
    AppendLine("begin", entry);
    return entry;
}

void SaveWriteLog::Done(const Entry& entry) {
    std::lock_guard guard(Lock());
    // Sequence 0 marks an entry begun while the journal was off, which has no begin line to match.
    if (logFd < 0 || entry.sequence == 0) return;
    AppendLine("done", entry);
}

void SaveWriteLog::Money(double playSeconds, double money) {
    std::lock_guard guard(Lock());
    if (logFd < 0) return;
    char line[96];
    const int length = std::snprintf(line, sizeof line, "money %.3f %.2f\n", playSeconds, money);
    if (length <= 0 || ::write(logFd, line, static_cast<std::size_t>(length)) < 0) return;  // best effort
}

std::uint32_t SaveWriteLog::Checksum(std::span<const std::uint8_t> bytes) {
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    std::uint32_t crc = 0;
    auto add = [&](std::uint8_t byte) { crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFFu]; };
    for (const std::uint8_t byte : bytes) add(byte);
    // The length follows low byte first without leading zeros: 300 adds 0x2C, then 0x01. Empty
    // input adds nothing and gives 4294967295.
    for (std::size_t length = bytes.size(); length != 0; length >>= 8) add(static_cast<std::uint8_t>(length & 0xFFu));
    return ~crc;
}

}  // namespace rollworks
