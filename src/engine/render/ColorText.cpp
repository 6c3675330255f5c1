/*
 * Turns a JSON string or number array into a colour.
 */
#include "engine/render/ColorText.h"

#include <nlohmann/json.hpp>

namespace rollworks {
bool ColorText::FromJson(const nlohmann::json& value, Color& out) {
    if (value.is_string()) {
        const auto parsed = ParseHexColor(value.get<std::string>());
        if (parsed) out = *parsed;
        return parsed.has_value();
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return false;
    // Alpha starts at 1, so three components give an opaque colour. Collecting here first keeps
    // `out` unchanged when a later element is not a number.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        channels[i] = value[i].get<float>();
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace rollworks
