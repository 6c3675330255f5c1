// A TrueType font read with stb_truetype: metrics, advances and kerning in units of the font
// size (the height from the lowest descender to the highest ascender), and glyph outlines as
// signed-distance images for the glyph atlas. The game's two faces (regular and bold) are
// found at run time among Debian's font packages.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rollworks {

struct GlyphImage {
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;      // of the image's top-left corner from the pen, y down, pixels
    std::vector<std::uint8_t> pixels;  // distance field, 128 on the outline
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The font in a file; nullptr with `error` naming the file and the problem.
    static std::shared_ptr<Font> Load(const std::string& path, std::string& error);
    // The game's face (cached): the first of FaceCandidates that loads. nullptr when none
    // does; `error` (if given) then lists every file looked for.
    static std::shared_ptr<Font> Default(bool bold, std::string* error = nullptr);
    static std::vector<std::string> FaceCandidates(bool bold);

    const std::string& path() const { return path_; }
    std::uint32_t id() const { return id_; }

    // Per unit of font size.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    // The height of a capital letter above the baseline: how tall a label reads on screen.
    float capHeight() const { return capHeight_; }
    int GlyphIndex(std::uint32_t codepoint) const;
    float Advance(int glyph) const;
    float Kerning(int glyph, int next) const;

    // The glyph as a distance field rendered at `pixelSize` with `padding` pixels around it.
    GlyphImage RenderDistanceField(int glyph, float pixelSize, int padding) const;

private:
    Font();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
    std::uint32_t id_ = 0;
    float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0, capHeight_ = 0.7f;
    float unitScale_ = 1;  // font units to units of font size
};

}  // namespace rollworks
