/*
 * Packs ticks and kind into one 64-bit word, unpacks such a word with a range check, and prints
 * ticks as text. ToText splits the ticks into whole days, which CivilFromDays turns into year,
 * month and day, and a remainder within the day. The work is integer arithmetic without any
 * time-zone shift, so the kind does not affect the text.
 */
#include "nrbf/DateTime.h"

#include <cstdio>

namespace rollworks::nrbf {

namespace {

constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;

struct CivilDate {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// Days since 0001-01-01 to a proleptic Gregorian date (Howard Hinnant's civil_from_days, shifted to year 1).
CivilDate CivilFromDays(std::int64_t daysSinceYear1) {
    const std::int64_t z = daysSinceYear1 + 306;  // days since 0000-03-01
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out of the count before dividing by 365. For 0001-01-01, z is 306, which
    // gives yoe 0 and doy 306.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March, so a leap day falls at the end of the year. With doy 306, mp is 10,
    // hence January 1, and the year goes up by one.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const auto day = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
    const auto month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

}  // namespace

std::uint64_t DateTime::ToRaw() const {
    return (static_cast<std::uint64_t>(ticks) & kTicksMask) | (static_cast<std::uint64_t>(kind) << 62);
}

std::optional<DateTime> DateTime::FromRaw(std::uint64_t raw) {
    const auto ticks = static_cast<std::int64_t>(raw & kTicksMask);
    // The mask leaves ticks non-negative, so only the upper end needs a test.
    if (ticks > kMaxTicks) return std::nullopt;
    const auto kindBits = static_cast<unsigned>(raw >> 62);
    const DateTimeKind kind = kindBits == 3 ? DateTimeKind::Local : static_cast<DateTimeKind>(kindBits);
    return DateTime{ticks, kind};
}

std::string DateTime::ToText() const {
    constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86400;
    const CivilDate date = CivilFromDays(ticks / kTicksPerDay);
    const std::int64_t inDay = ticks % kTicksPerDay;
    const std::int64_t seconds = inDay / kTicksPerSecond;
    char text[40];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%07lld", static_cast<long long>(date.year),
                  date.month, date.day, static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60),
                  static_cast<long long>(inDay % kTicksPerSecond));
    return text;
}

const char* KindName(DateTimeKind kind) {
    switch (kind) {
        case DateTimeKind::Utc:
            return "Utc";
        case DateTimeKind::Local:
            return "Local";
        case DateTimeKind::Unspecified:
            break;
    }
    return "Unspecified";
}

}  // namespace rollworks::nrbf
