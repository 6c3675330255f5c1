// The ten ball levels; a merge turns balls of one level into one ball of the next.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Reflect.h"

namespace rollworks {

enum class BallType : std::int32_t { Lvl1 = 0, Lvl2, Lvl3, Lvl4, Lvl5, Lvl6, Lvl7, Lvl8, Lvl9, Lvl10 };

inline constexpr int kBallTypeCount = 10;

// "Lvl1" .. "Lvl10".
std::string_view BallTypeName(BallType type);
std::optional<BallType> BallTypeFromName(std::string_view name);
// The level stored as its underlying integer; nullopt outside 0..9.
std::optional<BallType> BallTypeFromValue(std::int32_t value);

}  // namespace rollworks

// Scene and template files name the level ("Lvl3").
ROLLWORKS_ENUM_NAMES(rollworks::BallType, "Lvl1", "Lvl2", "Lvl3", "Lvl4", "Lvl5", "Lvl6", "Lvl7", "Lvl8", "Lvl9",
                     "Lvl10");
