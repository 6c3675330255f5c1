/*
 * Converts floats to the shortest text that reads back exactly, and text to floats. The two
 * general entry points choose at compile time between std::to_chars and std::from_chars on one
 * side and the Portable pair on the other. The portable writer tries growing digit counts until
 * strtof returns the same value, then compares two layouts. The portable reader filters its input
 * first, because strtof accepts more than std::from_chars does.
 */
#include "engine/core/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace rollworks {

std::string PortableShortestFloatText(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // The fewest significant digits that read back exactly (nine always do), then the shorter
    // of the plain and the exponent forms, as std::to_chars chooses.
    char fixed[64], exponent[32];
    // "%e" prints one digit before the point, hence precision digits - 1. For 12345.678f, seven
    // digits give 12345.68, which reads back as another float; eight give 1.2345678e+04 and stop
    // the loop.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(exponent, sizeof exponent, "%.*e", digits - 1, static_cast<double>(value));
        if (std::strtof(exponent, nullptr) == value) break;
    }
    // Trailing zeros of the mantissa never count.
    std::string sci(exponent);
    const std::size_t e = sci.find('e');
    std::string mantissa = sci.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    const int power = std::atoi(sci.c_str() + e + 1);
    std::string shortExponent =
        mantissa + "e" + (power < 0 ? "-" : "+") + (std::abs(power) < 10 ? "0" : "") + std::to_string(std::abs(power));
    // The plain form with just as many significant digits.
    const std::size_t significant = mantissa.size() - (mantissa[0] == '-') - (mantissa.find('.') != std::string::npos);
    // For 12345.678 this is 8 - 1 - 4 = 3 decimals. For 1e10 it would be -10, so it is clamped to
    // 0.
    const int decimals = std::max(0, static_cast<int>(significant) - 1 - power);
    std::snprintf(fixed, sizeof fixed, "%.*f", decimals, static_cast<double>(value));
    std::string plain(fixed);
    // A tie goes to the plain form: 10000 beats 1e+04 at five characters each, while 100000 loses
    // to 1e+05.
    return plain.size() <= shortExponent.size() ? plain : shortExponent;
}

std::optional<float> PortableParseFloatText(std::string_view text) {
    if (text.empty() || text.size() > 256) return std::nullopt;
    const char first = text[0] == '-' && text.size() > 1 ? text[1] : text[0];
    // strtof also takes leading space, a '+' and hexadecimal, which std::from_chars does not.
    if (!(std::isdigit(static_cast<unsigned char>(first)) || first == '.' || first == 'i' || first == 'I' ||
          first == 'n' || first == 'N'))
        return std::nullopt;
    if (text.find_first_of("xX") != std::string_view::npos) return std::nullopt;
    // A string_view need not end in a null character, which strtof requires.
    const std::string copy(text);
    char* end = nullptr;
    // strtof leaves errno alone on success, so an old ERANGE would reject a good number.
    errno = 0;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;
    return value;
}

std::string ShortestFloatText(float value) {
#if defined(__cpp_lib_to_chars)
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
#else
    return PortableShortestFloatText(value);
#endif
}

std::optional<float> ParseFloatText(std::string_view text) {
#if defined(__cpp_lib_to_chars)
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
#else
    return PortableParseFloatText(text);
#endif
}

}  // namespace rollworks
