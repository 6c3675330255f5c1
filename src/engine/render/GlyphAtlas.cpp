/*
 * Packs distance-field glyph images into one square byte image, shelf by shelf, and remembers
 * where each landed. Get answers from its map first; on a miss it renders the glyph, asks Place
 * for a spot, copies the rows and records the coordinates. Nothing is evicted: after the first
 * glyph that does not fit, only glyphs already stored are returned.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>

#include "engine/render/Font.h"

namespace rollworks {

GlyphAtlas::GlyphAtlas() : pixels_(static_cast<std::size_t>(kSize) * kSize, 0) {}

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    if (width > kSize || height > kSize) return false;
    if (shelfX_ + width > kSize) {
        // The next shelf starts below the tallest glyph of this one, with an empty pixel row
        // between them.
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height > kSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + 1;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

const AtlasGlyph* GlyphAtlas::Get(const Font& font, int glyph) {
    const auto key = std::make_pair(font.id(), glyph);
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return &found->second;
    if (full_) return nullptr;

    const GlyphImage image = font.RenderDistanceField(glyph, kBasePixels, kPadding);
    AtlasGlyph entry;
    if (image.width > 0 && image.height > 0) {
        int x = 0, y = 0;
        if (!Place(image.width, image.height, x, y)) {
            full_ = true;
            return nullptr;
        }
        for (int row = 0; row < image.height; ++row)
            std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(row) * image.width, image.width,
                        pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * kSize + x);
        const float size = static_cast<float>(kSize);
        entry.uvMin = {static_cast<float>(x) / size, static_cast<float>(y) / size};
        entry.uvMax = {static_cast<float>(x + image.width) / size, static_cast<float>(y + image.height) / size};
        const float unit = 1.0f / kBasePixels;
        // Image y runs down and quad y runs up, so the image's bottom edge becomes the minimum:
        // offsetY -30 with height 40 gives y from -10/40 = -0.25 to 30/40 = 0.75.
        entry.offsetMin = {static_cast<float>(image.offsetX) * unit,
                           -static_cast<float>(image.offsetY + image.height) * unit};
        entry.offsetMax = {static_cast<float>(image.offsetX + image.width) * unit,
                           -static_cast<float>(image.offsetY) * unit};
        entry.blank = false;
        // Blank glyphs skip this, as they leave the pixels unchanged.
        ++version_;
    }
    // Map entries do not move when others are added, so the returned pointer stays valid.
    return &glyphs_.emplace(key, entry).first->second;
}

}  // namespace rollworks
