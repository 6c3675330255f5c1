// Colours as content writes them: [r, g, b] or [r, g, b, a] with components in [0, 1], or
// "#RRGGBB" / "#RRGGBBAA".
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

#include "engine/core/Color.h"

namespace rollworks {

class ColorText {
public:
    static std::optional<Color> ParseHex(std::string_view text);
    // False (and `out` untouched) for anything else.
    static bool FromJson(const nlohmann::json& value, Color& out);
};

}  // namespace rollworks
