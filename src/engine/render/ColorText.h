// Colours as content writes them: [r, g, b] or [r, g, b, a] with components in [0, 1], or
// a hexadecimal text ("#RRGGBB", "#RRGGBBAA" or the short forms).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

#include "engine/core/Color.h"

namespace rollworks {

class ColorText {
public:
    // False (and `out` untouched) for anything else.
    static bool FromJson(const nlohmann::json& value, Color& out);
};

}  // namespace rollworks
