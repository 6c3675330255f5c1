// The run time's date-and-time value as the stream stores it: 100 ns ticks since 0001-01-01 plus a kind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rollworks::nrbf {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    // The 64-bit form: ticks in bits 0-61, kind in bits 62-63.
    std::uint64_t ToRaw() const;
    // Kind 3 (local time inside an ambiguous daylight-saving hour) reads as Local; ticks past the maximum fail.
    static std::optional<DateTime> FromRaw(std::uint64_t raw);

    // "yyyy-MM-ddTHH:mm:ss.fffffff", the wall-clock reading of the ticks.
    std::string ToText() const;

    bool operator==(const DateTime&) const = default;
};

const char* KindName(DateTimeKind kind);

}  // namespace rollworks::nrbf
