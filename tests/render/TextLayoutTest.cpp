// Text measuring and layout on the game's font: widths, kerning-free sanity, line breaks,
// wrapping, alignment, styles and malformed text.
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayout.h"

namespace rollworks {
namespace {

// Measures and lays out short strings in the default font and checks the sizes, line counts and
// glyph quads that come back. The fixture joins a glyph atlas and a layout that works on it, with
// a plain white style of size 20 as the common starting point. Expectations compare one
// measurement with another rather than with fixed widths, so they do not hang on the exact shapes
// of a font. The font loading and atlas tests at the end use no fixture and handle a missing font
// themselves.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A skip in SetUp keeps the test body from running, so the tests below may take the font
        // for granted.
        if (!Font::Default(false, &error)) GTEST_SKIP() << error;
    }
    GlyphAtlas atlas;
    TextLayout layout{atlas};
    TextStyle style{false, false, Color::White(), 20};
};

TEST_F(TextLayoutTest, WidthGrowsWithTextAndSize) {
    const float one = layout.Measure("M", style).x;
    EXPECT_GT(one, 5);
    EXPECT_NEAR(layout.Measure("MM", style).x, 2 * one, 0.5);
    TextStyle big = style;
    big.size = 40;
    EXPECT_NEAR(layout.Measure("M", big).x, 2 * one, 0.1);
    EXPECT_EQ(layout.Measure("", style), glm::vec2(0));
    EXPECT_NEAR(layout.Measure("ab  ", style).x, layout.Measure("ab", style).x, 1e-4) << "trailing spaces";
}

TEST_F(TextLayoutTest, BreaksAtNewLinesAndWrapsBetweenWords) {
    const TextLayoutResult two = layout.Layout("one\ntwo", style);
    EXPECT_EQ(two.lineCount, 2);
    EXPECT_EQ(two.quads.size(), 6u);
    EXPECT_GT(two.extent.y, 1.5f * layout.Measure("one", style).y);

    // Trailing spaces are not measured, so this is the width of the bare word. A box of 2.5 words
    // holds two with the space between them but not three, so five words break as 2, 2 and 1.
    const float word = layout.Measure("merge ", style).x;
    TextBox box{{word * 2.5f, 200}, TextAlignX::Left, TextAlignY::Top, true};
    const TextLayoutResult wrapped = layout.Layout("merge merge merge merge merge", style, box);
    EXPECT_EQ(wrapped.lineCount, 3);
    EXPECT_LE(wrapped.extent.x, box.size.x);
    box.wrap = false;
    EXPECT_EQ(layout.Layout("merge merge merge merge merge", style, box).lineCount, 1);

    // There is no place to break inside the word, so it stays whole on one line although the box
    // is only 1 wide.
    TextBox narrow{{1, 100}, TextAlignX::Left, TextAlignY::Top, true};
    EXPECT_EQ(layout.Layout("unbreakable", style, narrow).lineCount, 1) << "a long word overflows, never loops";
}

TEST_F(TextLayoutTest, AlignsInsideTheBox) {
    const float width = layout.Measure("Buy", style).x;
    auto leftmost = [](const TextLayoutResult& r) {
        float x = 1e9f;
        // Corner 0 is the lower left of a quad, corner 2 the upper right and corner 3 the upper
        // left.
        for (const GlyphQuad& q : r.quads) x = std::min(x, q.corners[0].x);
        return x;
    };
    const glm::vec2 size{200, 100};
    const float left = leftmost(layout.Layout("Buy", style, {size, TextAlignX::Left, TextAlignY::Middle}));
    const float centre = leftmost(layout.Layout("Buy", style, {size, TextAlignX::Center, TextAlignY::Middle}));
    const float right = leftmost(layout.Layout("Buy", style, {size, TextAlignX::Right, TextAlignY::Middle}));
    EXPECT_NEAR(left, 0, 3);
    // Taking the difference cancels the gap between the text's start and its first glyph's edge,
    // so the tolerance can be tighter than for the left edge alone.
    EXPECT_NEAR(centre - left, (size.x - width) / 2, 0.5);
    EXPECT_NEAR(right - left, size.x - width, 0.5);
    // A box of size 0 centres the text on the origin (3D labels).
    const TextLayoutResult label = layout.Layout("8", style);
    float top = -1e9f, bottom = 1e9f;
    for (const GlyphQuad& q : label.quads) {
        top = std::max(top, q.corners[2].y);
        bottom = std::min(bottom, q.corners[0].y);
    }
    // With y pointing up, a lowest point below zero and a highest above it mean that the origin
    // lies within the glyph's height.
    EXPECT_LT(bottom, 0);
    EXPECT_GT(top, 0);
}

TEST_F(TextLayoutTest, StylesCarryColourSlantAndFace) {
    TextStyle red = style;
    red.color = {1, 0, 0, 1};
    red.italic = true;
    TextStyle bold = style;
    bold.bold = true;
    TextLayoutResult result;
    // Takes several runs, each with its own style, and writes into the result passed in. The empty
    // braces stand for a default box.
    layout.Layout({{"I", red}, {"I", bold}}, {}, result);
    ASSERT_EQ(result.quads.size(), 2u);
    EXPECT_EQ(result.quads[0].color, red.color);
    // The slant moves the top corners to the right of the bottom ones. In the upright glyph the
    // two left corners share exactly the same x.
    EXPECT_GT(result.quads[0].corners[3].x, result.quads[0].corners[0].x) << "italic leans right";
    EXPECT_EQ(result.quads[1].corners[3].x, result.quads[1].corners[0].x);
}

TEST_F(TextLayoutTest, MalformedUtf8ReadsAsReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::vector<std::uint32_t> codepoints;
    };
    // For C3 A9 the low bits 3 and 0x29 join as 0xC0 + 0x29 = 0xE9. A malformed sequence gives one
    // replacement character, not one per byte. The last literal is split because a hex escape
    // would otherwise swallow the A as another digit.
    const Case cases[] = {
        {"A\xC3\xA9", {'A', 0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xC3", {0xFFFD}},          // cut short
        {"\xC0\xAF", {0xFFFD}},      // overlong
        {"\xED\xA0\x80", {0xFFFD}},  // a surrogate
        {"\xFF"
         "A",
         {0xFFFD, 'A'}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> read;
        // NextCodepoint moves the position on itself. It has to advance on malformed bytes too, or
        // this loop would never end.
        for (std::size_t at = 0; at < c.bytes.size();) read.push_back(TextLayout::NextCodepoint(c.bytes, at));
        EXPECT_EQ(read, c.codepoints);
    }
    EXPECT_NO_THROW(layout.Layout("\xF0\x9F\x98", style));
}

TEST(FontTest, LoadErrorsNameTheFile) {
    std::string error;
    EXPECT_EQ(Font::Load("/no/such/font.ttf", error), nullptr);
    EXPECT_EQ(error, "/no/such/font.ttf: cannot open the font file");
    // A file that can be opened but is no font takes a different path from a missing one. The
    // message must replace the earlier one in the same string, not add to it.
    const std::string notAFont = std::string(ROLLWORKS_SOURCE_DIR) + "/CMakeLists.txt";
    EXPECT_EQ(Font::Load(notAFont, error), nullptr);
    EXPECT_EQ(error, notAFont + ": not a TrueType font");
}

TEST(GlyphAtlasTest, GlyphsAreRenderedOnceAndSpacesTakeNoRoom) {
    const auto font = Font::Default(true);
    if (!font) GTEST_SKIP() << "no font";
    GlyphAtlas atlas;
    const AtlasGlyph* a = atlas.Get(*font, font->GlyphIndex('A'));
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->blank);
    const auto version = atlas.version();
    // The same address shows that the stored glyph was returned, and the unchanged version that
    // nothing new was rendered.
    EXPECT_EQ(atlas.Get(*font, font->GlyphIndex('A')), a);
    EXPECT_EQ(atlas.version(), version);
    EXPECT_TRUE(atlas.Get(*font, font->GlyphIndex(' '))->blank);
    // The pointer is read after another glyph was requested, so entries must stay in place as the
    // atlas takes in more.
    EXPECT_GT(a->offsetMax.y, 0.5f);  // a capital reaches well above the baseline
}

}  // namespace
}  // namespace rollworks
