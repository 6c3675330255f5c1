// A linear RGBA colour with components in [0, 1].
#pragma once

#include <glm/vec4.hpp>
#include <optional>
#include <string_view>

namespace rollworks {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}
    glm::vec4 vec() const { return {r, g, b, a}; }
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

inline Color Lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa"; nullopt for anything else.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace rollworks
