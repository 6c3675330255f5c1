/*
 * Parses hex colour text strictly: the length decides how many digits make a channel, and a single
 * bad digit rejects the whole text.
 */
#include "engine/core/Color.h"

#include <array>

namespace rollworks {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    const std::string_view digits = text.substr(1);
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    // Three or four digits give one per channel, six or eight give two.
    const std::size_t width = n <= 4 ? 1 : 2;
    // Alpha starts at 1 and stays so when the text has three channels.
    std::array<float, 4> channels{1, 1, 1, 1};
    for (std::size_t c = 0; c < n / width; ++c) {
        int v = 0;
        for (std::size_t d = 0; d < width; ++d) {
            const int digit = HexDigit(digits[c * width + d]);
            if (digit < 0) return std::nullopt;
            v = v * 16 + digit;
        }
        // Dividing by 15 equals doubling the digit: "8" gives 8/15 and "88" gives 136/255, both
        // about 0.533.
        channels[c] = width == 1 ? static_cast<float>(v) / 15.0f : static_cast<float>(v) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace rollworks
