/*
 * Turns styled text into positioned glyph quads in a box whose y axis points up. Layout decodes
 * the spans into one flat character list, adds kerning to the advances, breaks the list into
 * lines, and then places the lines from the top down, fetching glyphs from the atlas. Line
 * breaking and placement read the same advances, so the measured widths match where the glyphs end
 * up.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"

namespace rollworks {
namespace {

constexpr float kItalicSlant = 0.2f;  // horizontal shift per unit of height above the baseline

// Holds a pointer to the style inside the caller's span, so the list must not outlive the Layout
// call.
struct Character {
    std::uint32_t codepoint;
    int glyph;
    const Font* face;
    const TextStyle* style;
    float advance;  // including kerning with the next character
};

struct Line {
    std::size_t first = 0, last = 0;  // characters [first, last)
    float width = 0;
    float ascent = 0, height = 0;
};

bool IsSpace(std::uint32_t c) {
    return c == ' ' || c == '\t';
}

}  // namespace

TextLayout::TextLayout(GlyphAtlas& atlas, const Font* regular, const Font* bold)
    : atlas_(atlas),
      regular_(regular ? regular : Font::Default(false).get()),
      bold_(bold ? bold : Font::Default(true).get()) {}

// Bold text falls back to the regular face and regular text to the bold one; the result is null
// when neither exists.
const Font* TextLayout::FaceFor(const TextStyle& style) const {
    if (style.bold && bold_) return bold_;
    return regular_ ? regular_ : bold_;
}

// Decodes one UTF-8 character and moves `at` past it; `at` must be inside the text. E2 82 AC gives
// 2, then 0x82, then 0x20AC. Malformed input yields 0xFFFD, and a byte that breaks a sequence is
// left for the next call. At least the lead byte is consumed, so the caller's loop ends.
std::uint32_t TextLayout::NextCodepoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at++);
    if (lead < 0x80) return lead;
    int extra = 0;
    std::uint32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int i = 0; i < extra; ++i) {
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return 0xFFFD;
        value = (value << 6) | (byte(at++) & 0x3F);
    }
    // Smallest value that needs this many extra bytes. C0 80 decodes to 0, below 0x80, and is
    // rejected as overlong, as are surrogates and values above 0x10FFFF.
    const std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (value < smallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0xFFFD;
    return value;
}

void TextLayout::Layout(const std::vector<TextSpan>& spans, const TextBox& box, TextLayoutResult& out) {
    out.quads.clear();
    out.extent = {0, 0};
    out.lineCount = 0;

    std::vector<Character> chars;
    for (const TextSpan& span : spans) {
        const Font* face = FaceFor(span.style);
        if (!face || span.style.size <= 0) continue;
        for (std::size_t at = 0; at < span.text.size();) {
            const std::uint32_t c = NextCodepoint(span.text, at);
            if (c == '\r') continue;
            // A line break stays in the list with no advance, because it carries the style that
            // gives an empty line its height.
            const int glyph = c == '\n' ? 0 : face->GlyphIndex(c);
            chars.push_back({c, glyph, face, &span.style, c == '\n' ? 0 : face->Advance(glyph) * span.style.size});
        }
    }
    for (std::size_t i = 0; i + 1 < chars.size(); ++i)
        if (chars[i].face == chars[i + 1].face && chars[i].style->size == chars[i + 1].style->size)
            chars[i].advance += chars[i].face->Kerning(chars[i].glyph, chars[i + 1].glyph) * chars[i].style->size;

    // Break into lines: at '\n', and before a word that would pass the box's right edge.
    const bool wrap = box.wrap && box.size.x > 0;
    std::vector<Line> lines;
    Line line;
    // Closes the current line before `end` and starts the next one there. With advances 5, 5 and a
    // space of 3, width is 13 and trailing 3, so the line counts as 10 wide.
    auto closeLine = [&](std::size_t end) {
        line.last = end;
        float width = 0, trailing = 0;
        for (std::size_t i = line.first; i < line.last; ++i) {
            const Character& ch = chars[i];
            if (ch.codepoint == '\n') continue;
            width += ch.advance;
            trailing = IsSpace(ch.codepoint) ? trailing + ch.advance : 0;
            line.ascent = std::max(line.ascent, ch.face->ascent() * ch.style->size);
            line.height = std::max(line.height, ch.face->lineHeight() * ch.style->size);
        }
        line.width = width - trailing;  // spaces at the end of a line take no room
        // A line without visible characters takes its height from the character at its start.
        // After a final '\n' that index is past the end, so it is clamped to the '\n' itself.
        if (line.height == 0 && !chars.empty()) {
            const Character& near = chars[std::min(line.first, chars.size() - 1)];
            line.ascent = near.face->ascent() * near.style->size;
            line.height = near.face->lineHeight() * near.style->size;
        }
        lines.push_back(line);
        line = Line{end, end};
    };
    float x = 0;
    for (std::size_t i = 0; i < chars.size();) {
        if (chars[i].codepoint == '\n') {
            closeLine(i + 1);
            x = 0;
            ++i;
            continue;
        }
        std::size_t end = i;
        float word = 0;
        // A space is a step of its own and can't start a new line, so spaces may hang past the
        // right edge.
        if (IsSpace(chars[i].codepoint)) {
            word = chars[i].advance;
            end = i + 1;
        } else {
            while (end < chars.size() && chars[end].codepoint != '\n' && !IsSpace(chars[end].codepoint))
                word += chars[end++].advance;
        }
        // In a box 100 wide, a word of 30 at x = 80 would reach 110 and moves to the next line.
        // The x > 0 test keeps an overlong word at the start of a line whole instead of closing an
        // empty line before it.
        if (wrap && !IsSpace(chars[i].codepoint) && x > 0 && x + word > box.size.x) {
            closeLine(i);
            x = 0;
        }
        x += word;
        i = end;
    }
    // Closes the last line, which has no '\n' of its own; "a\n" therefore counts as two lines.
    if (!chars.empty() || lines.empty()) closeLine(chars.size());
    if (chars.empty()) return;

    float total = 0, widest = 0;
    for (const Line& l : lines) {
        total += l.height;
        widest = std::max(widest, l.width);
    }
    out.extent = {widest, total};
    out.lineCount = static_cast<int>(lines.size());

    // Top edge of the text block. For a box 100 high and 40 of text, the centred case gives 70,
    // leaving 30 above and below.
    float top = box.alignY == TextAlignY::Top      ? box.size.y
                : box.alignY == TextAlignY::Bottom ? total
                                                   : (box.size.y + total) * 0.5f;
    for (const Line& l : lines) {
        // The tallest ascent sets the baseline, so mixed sizes on a line stand on the same one.
        const float baseline = top - l.ascent;
        float pen = box.alignX == TextAlignX::Left    ? 0
                    : box.alignX == TextAlignX::Right ? box.size.x - l.width
                                                      : (box.size.x - l.width) * 0.5f;
        for (std::size_t i = l.first; i < l.last; ++i) {
            const Character& ch = chars[i];
            if (ch.codepoint == '\n') continue;
            const AtlasGlyph* glyph = atlas_.Get(*ch.face, ch.glyph);
            if (glyph && !glyph->blank) {
                const float size = ch.style->size;
                const glm::vec2 lo = glm::vec2(pen, baseline) + glyph->offsetMin * size;
                const glm::vec2 hi = glm::vec2(pen, baseline) + glyph->offsetMax * size;
                const float slant = ch.style->italic ? kItalicSlant : 0;
                // The slant shears around the baseline: 15 units above moves 3 to the right, 5
                // below moves 1 to the left. Advances don't change, so italics keep the line's
                // width.
                const float shiftLow = (lo.y - baseline) * slant, shiftHigh = (hi.y - baseline) * slant;
                GlyphQuad quad;
                quad.corners = {glm::vec2(lo.x + shiftLow, lo.y), glm::vec2(hi.x + shiftLow, lo.y),
                                glm::vec2(hi.x + shiftHigh, hi.y), glm::vec2(lo.x + shiftHigh, hi.y)};
                quad.uvMin = glyph->uvMin;
                quad.uvMax = glyph->uvMax;
                quad.color = ch.style->color;
                quad.size = size;
                out.quads.push_back(quad);
            }
            // Blank or unavailable glyphs get no quad but still move the pen.
            pen += ch.advance;
        }
        top -= l.height;
    }
}

TextLayoutResult TextLayout::Layout(std::string_view text, const TextStyle& style, const TextBox& box) {
    TextLayoutResult result;
    Layout({TextSpan{text, style}}, box, result);
    return result;
}

// Runs the full layout, atlas lookups included, and keeps just the extent, which leaves out spaces
// at line ends.
glm::vec2 TextLayout::Measure(std::string_view text, const TextStyle& style) {
    return Layout(text, style).extent;
}

}  // namespace rollworks
