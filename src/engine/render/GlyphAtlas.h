// One texture of glyph distance fields shared by every text that is drawn, 3D labels and the
// interface alike: glyphs are rendered once, on first use, at one base size and scaled (a
// distance field stays sharp when magnified). The drawing backend uploads the image whenever
// its version changes.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <utility>
#include <vector>

namespace rollworks {

class Font;

struct AtlasGlyph {
    glm::vec2 uvMin{0, 0}, uvMax{0, 0};  // uv y grows downwards in the image
    // The quad relative to the pen on the baseline, per unit of font size, y up.
    glm::vec2 offsetMin{0, 0}, offsetMax{0, 0};
    bool blank = true;  // nothing to draw (a space)
};

class GlyphAtlas {
public:
    static constexpr int kSize = 1024;
    static constexpr float kBasePixels = 40;
    static constexpr int kPadding = 5;

    GlyphAtlas();
    // The atlas of the process that the renderers draw from.
    static GlyphAtlas& Shared();

    // The glyph, rendered into the atlas on first use; nullptr once the atlas is full.
    const AtlasGlyph* Get(const Font& font, int glyph);

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::uint64_t version() const { return version_; }
    std::size_t glyphCount() const { return glyphs_.size(); }
    // Distance-field units per pixel of the base size, for the shader's edge smoothing.
    static constexpr float DistanceRange() { return 2.0f * kPadding; }

private:
    bool Place(int width, int height, int& x, int& y);

    std::vector<std::uint8_t> pixels_;
    std::map<std::pair<std::uint32_t, int>, AtlasGlyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
    std::uint64_t version_ = 1;
};

}  // namespace rollworks
