// The printf/strtof forms of float text must read and write exactly as the standard library's
// to_chars / from_chars do: the browser build uses them in their place (money texts, saved
// floats, rich-text sizes).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/core/NumberText.h"

namespace rollworks {
namespace {

TEST(NumberText, PortableShortestTextMatchesTheStandardLibrary) {
    const float samples[] = {0.0f,
                             -0.0f,
                             1.0f,
                             -1.0f,
                             0.1f,
                             0.3f,
                             12345.678f,
                             1e5f,
                             123456.0f,
                             1234567.0f,
                             1e10f,
                             1.5e-7f,
                             3.4028235e38f,
                             1.17549435e-38f,
                             1e-45f,
                             100.0f,
                             0.001f,
                             65536.0f,
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity()};
    for (const float value : samples)
        EXPECT_EQ(PortableShortestFloatText(value), ShortestFloatText(value)) << "for " << value;
    // And a spread of every magnitude, bit patterns drawn at random.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t bits = random();
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isnan(value)) continue;
        ASSERT_EQ(PortableShortestFloatText(value), ShortestFloatText(value)) << "bits " << bits;
    }
}

TEST(NumberText, PortableParseAcceptsAndRefusesWhatTheStandardLibraryDoes) {
    const char* texts[] = {"0",  "1.5", "-2.25", "12345.678", "1e5", "1E-3", ".5",    "5.", "inf",  "-inf",  "",   " 1",
                           "+1", "1 ",  "0x1p3", "abc",       "1e",  "--1",  "1.2.3", "-",  "1e99", "-1e99", "nan"};
    for (const char* text : texts) {
        const std::optional<float> expected = ParseFloatText(text);
        const std::optional<float> portable = PortableParseFloatText(text);
        ASSERT_EQ(portable.has_value(), expected.has_value()) << "for '" << text << "'";
        if (expected && !std::isnan(*expected)) {
            EXPECT_EQ(*portable, *expected) << "for '" << text << "'";
        }
    }
}

}  // namespace
}  // namespace rollworks
