/*
 * Reads the first number in a label, in one pass from left to right: digits, an optional fraction,
 * then a K, M, B or T that scales it.
 */
#include "app/autoplay/ShownAmount.h"

#include <cctype>

namespace rollworks {

std::optional<double> ReadShownAmount(std::string_view text) {
    if (text == "FREE") return 0;
    // Skips the currency sign, and a minus as well, so the result is never negative.
    std::size_t i = 0;
    while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == text.size()) return std::nullopt;
    double value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = value * 10 + (text[i] - '0');
    // Either separator: the labels use the locale's.
    if (i + 1 < text.size() && (text[i] == '.' || text[i] == ',') &&
        std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
        // A separator counts only with a digit after it; "$1.50 K" gives 1 + 0.5 + 0 = 1.5, then
        // 1500.
        double scale = 0.1;
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, scale /= 10)
            value += (text[i] - '0') * scale;
    }
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size()) {
        switch (text[i]) {
            case 'K':
                return value * 1e3;
            case 'M':
                return value * 1e6;
            case 'B':
                return value * 1e9;
            case 'T':
                return value * 1e12;
            default:
                break;
        }
    }
    return value;
}

}  // namespace rollworks
