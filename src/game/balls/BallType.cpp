/*
 * Converts ball levels to and from names and stored integers, answering anything outside the ten
 * levels with an empty name or nullopt.
 */
#include "game/balls/BallType.h"

#include <array>

namespace rollworks {

namespace {

// A name's position is its level's value, so the order must match the enum: index 2 holds "Lvl3".
constexpr std::array<std::string_view, kBallTypeCount> kNames = {"Lvl1", "Lvl2", "Lvl3", "Lvl4", "Lvl5",
                                                                 "Lvl6", "Lvl7", "Lvl8", "Lvl9", "Lvl10"};

}  // namespace

std::string_view BallTypeName(BallType type) {
    // A negative value turns into a huge unsigned one, so the single upper-bound test rejects it
    // too.
    const auto i = static_cast<std::size_t>(type);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<BallType> BallTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<BallType>(i);
    }
    return std::nullopt;
}

std::optional<BallType> BallTypeFromValue(std::int32_t value) {
    if (value < 0 || value >= kBallTypeCount) return std::nullopt;
    return static_cast<BallType>(value);
}

}  // namespace rollworks
