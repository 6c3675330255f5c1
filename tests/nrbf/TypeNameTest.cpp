/*
 * Checks that StripLibraryNames cuts the library part out of type arguments at every nesting level
 * and refuses malformed names, and that IsValidUtf8 tells well-formed text from malformed. The
 * tests share no state: each feeds literals to one function and judges only what it returns.
 */
#include <gtest/gtest.h>

#include "nrbf/TypeName.h"
#include "nrbf/Utf8.h"

namespace rollworks::nrbf {
namespace {

TEST(TypeName, LibraryQualificationsAreRemovedAtEveryLevel) {
    const std::pair<const char*, const char*> cases[] = {
        {"SaveData", "SaveData"},
        {"System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
         "PublicKeyToken=b77a5c561934e089]]",
         "System.Collections.Generic.List`1[[System.Int32]]"},
        {"System.Collections.Generic.List`1[[System.Collections.Generic.List`1[[System.Int32, mscorlib, "
         "Version=2.0.0.0]], mscorlib, Version=2.0.0.0]]",
         "System.Collections.Generic.List`1[[System.Collections.Generic.List`1[[System.Int32]]]]"},
        {"System.Collections.Generic.KeyValuePair`2[[System.String, mscorlib],[BallType, Other, Version=0.9.0.0, "
         "Culture=neutral, PublicKeyToken=null]][]",
         "System.Collections.Generic.KeyValuePair`2[[System.String],[BallType]][]"},
        {"System.Collections.Generic.EqualityComparer`1+DefaultComparer[[BallType, X]]",
         "System.Collections.Generic.EqualityComparer`1+DefaultComparer[[BallType]]"},
        {"BallsInSet[]", "BallsInSet[]"},
    };
    // value_or turns a refusal into a visible mismatch, so the remaining names are still checked.
    for (const auto& [in, out] : cases) EXPECT_EQ(StripLibraryNames(in).value_or("<malformed>"), out) << in;
}

TEST(TypeName, MalformedNamesAreRejected) {
    // The brackets balance, 201 opening and 201 closing, so a mere count of them would not refuse
    // this name.
    const std::string deep = "A" + std::string(200, '[') + "[B]" + std::string(200, ']');
    for (const std::string& bad : {std::string(), std::string("List`1[[X]"), std::string("List`1[[X, L]]]"),
                                   std::string("[[X]]"), std::string("A[[B],]"), deep}) {
        EXPECT_FALSE(StripLibraryNames(bad)) << bad;
    }
}

TEST(Utf8, RejectsMalformedSequences) {
    // Covers sequences of one, two, three and four bytes.
    EXPECT_TRUE(IsValidUtf8("player \xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB2"));
    // In order: a lone continuation byte, overlong forms of two and three bytes, the surrogate
    // U+D800, U+110000 just past the last code point, and a sequence cut short.
    for (const char* bad : {"\x80", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC3"}) {
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
    }
}

}  // namespace
}  // namespace rollworks::nrbf
