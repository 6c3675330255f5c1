// Lays styled text out in a box: decodes UTF-8, picks the regular or bold face, applies
// kerning, breaks lines at '\n' and (when wrapping) between words, aligns the lines and yields
// one quad per visible glyph with its atlas coordinates. Shared by 3D labels and the
// interface, and by anything that needs a text's size. Coordinates have y up; the box spans
// (0, 0) to its size, and a box of size 0 centres the text on (0, 0) when aligned to the middle.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace rollworks {

class Font;
class GlyphAtlas;

struct TextStyle {
    bool bold = false;
    bool italic = false;
    Color color = Color::White();
    float size = 1;  // font size: the height from the lowest descender to the highest ascender
};

struct TextSpan {
    std::string_view text;
    TextStyle style;
};

enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };

struct TextBox {
    glm::vec2 size{0, 0};
    TextAlignX alignX = TextAlignX::Center;
    TextAlignY alignY = TextAlignY::Middle;
    bool wrap = false;  // break lines at the box's width (only when it is above 0)
};

struct GlyphQuad {
    std::array<glm::vec2, 4> corners;  // bottom left, bottom right, top right, top left
    glm::vec2 uvMin{0, 0}, uvMax{0, 0};
    Color color;
    float size = 1;  // the glyph's font size, for edge smoothing
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    glm::vec2 extent{0, 0};  // width of the widest line, height of all lines
    int lineCount = 0;
};

class TextLayout {
public:
    // Faces: nullptr uses the game's default faces. Text whose face is missing lays out empty.
    TextLayout(GlyphAtlas& atlas, const Font* regular = nullptr, const Font* bold = nullptr);

    void Layout(const std::vector<TextSpan>& spans, const TextBox& box, TextLayoutResult& out);
    TextLayoutResult Layout(std::string_view text, const TextStyle& style, const TextBox& box = {});
    // The width and height the text takes without wrapping.
    glm::vec2 Measure(std::string_view text, const TextStyle& style);

    // Decodes the next UTF-8 code point at `at`, advancing it; malformed bytes read as U+FFFD.
    static std::uint32_t NextCodepoint(std::string_view text, std::size_t& at);

private:
    const Font* FaceFor(const TextStyle& style) const;

    GlyphAtlas& atlas_;
    const Font* regular_;
    const Font* bold_;
};

}  // namespace rollworks
