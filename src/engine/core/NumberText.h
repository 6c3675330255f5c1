// Locale-free float text both ways: std::to_chars / std::from_chars where the standard library
// has their floating-point forms, a printf/strtof path with the same results where it does not
// (the browser build's library).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rollworks {

// The shortest text that reads back as the same float ("12345.678", "1e+10", "-0", "inf").
std::string ShortestFloatText(float value);

// The whole of `text` as a float, as std::from_chars reads it: no leading space or '+', no
// hexadecimal; "inf" and "nan" are read (the caller decides whether it wants them). Nothing
// for anything else, a value out of range included.
std::optional<float> ParseFloatText(std::string_view text);

// The printf/strtof forms of the two, built everywhere so that they are tested beside the
// standard library's.
std::string PortableShortestFloatText(float value);
std::optional<float> PortableParseFloatText(std::string_view text);

}  // namespace rollworks
