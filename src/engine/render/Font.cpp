/*
 * Reads TrueType files through stb_truetype and answers glyph queries in units of the font size.
 * Loading keeps the whole file in memory, because the parsed font info goes on reading from those
 * bytes. It also derives one scale from the vertical metrics, which the later metric and rendering
 * calls multiply by. The default faces go through the same loading and are cached per weight.
 */
#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace rollworks {

// The font info holds a pointer into the byte vector, so the bytes must not change or move once
// the font is initialised.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot open the font file";
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->impl_->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    const auto& data = font->impl_->data;
    const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
    // stb_truetype reads tables at offsets taken from the file; a file too short to hold its
    // own table directory is refused before it is handed over.
    if (offset < 0 || data.size() < 12 || !stbtt_InitFont(&font->impl_->info, data.data(), offset)) {
        error = path + ": not a TrueType font";
        return nullptr;
    }
    static std::uint32_t nextId = 1;
    font->id_ = nextId++;
    font->path_ = path;
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font->impl_->info, &ascent, &descent, &lineGap);
    // Descent is negative, so subtracting it adds its depth: ascent 800 and descent -200 give
    // 1/1000, hence 0.8 and -0.2. A height of zero or less falls back to 1 rather than dividing by
    // it.
    font->unitScale_ = ascent - descent > 0 ? 1.0f / static_cast<float>(ascent - descent) : 1.0f;
    font->ascent_ = static_cast<float>(ascent) * font->unitScale_;
    font->descent_ = static_cast<float>(descent) * font->unitScale_;
    font->lineGap_ = static_cast<float>(lineGap) * font->unitScale_;
    // The top of the H box is its height above the baseline; if no box is found, the member's
    // default stays.
    if (int x0 = 0, y0 = 0, x1 = 0, y1 = 0; stbtt_GetCodepointBox(&font->impl_->info, 'H', &x0, &y0, &x1, &y1))
        font->capHeight_ = static_cast<float>(y1) * font->unitScale_;
    return font;
}

std::vector<std::string> Font::FaceCandidates(bool bold) {
    const std::string root = "/usr/share/fonts/truetype/";
    if (bold) return {root + "quicksand/Quicksand-Bold.ttf", root + "dejavu/DejaVuSans-Bold.ttf"};
    return {root + "quicksand/Quicksand-Medium.ttf", root + "quicksand/Quicksand-Regular.ttf",
            root + "dejavu/DejaVuSans.ttf"};
}

std::shared_ptr<Font> Font::Default(bool bold, std::string* error) {
    struct Cached {
        bool tried = false;
        std::shared_ptr<Font> font;
        std::string error;
    };
    static Cached faces[2];
    Cached& face = faces[bold ? 1 : 0];
    // Failure is remembered too, so a missing font costs one search per weight, and a file
    // installed later is not noticed by the running process.
    if (!face.tried) {
        face.tried = true;
        std::string looked;
        for (const std::string& path : FaceCandidates(bold)) {
            std::string why;
            face.font = Load(path, why);
            if (face.font) break;
            looked += (looked.empty() ? "" : "; ") + why;
        }
        if (!face.font) face.error = "no usable font file (" + looked + ")";
    }
    // Written on cached calls as well, and cleared to empty when the face did load.
    if (error) *error = face.error;
    return face.font;
}

int Font::GlyphIndex(std::uint32_t codepoint) const {
    // A codepoint the font lacks gives 0, the index of its missing-glyph shape.
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
}

float Font::Advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
    return static_cast<float>(advance) * unitScale_;
}

float Font::Kerning(int glyph, int next) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, glyph, next)) * unitScale_;
}

GlyphImage Font::RenderDistanceField(int glyph, float pixelSize, int padding) const {
    GlyphImage image;
    const float scale = pixelSize * unitScale_;
    // Makes the field fall from 128 on the outline to 0 at the padding's outer edge: padding 5
    // gives 25.6 per pixel. The padding must be above 0.
    const float distanceScale = 128.0f / static_cast<float>(padding);
    unsigned char* pixels = stbtt_GetGlyphSDF(&impl_->info, scale, glyph, padding, 128, distanceScale, &image.width,
                                              &image.height, &image.offsetX, &image.offsetY);
    if (pixels) {
        // The pixels are copied so that stb's own buffer can be freed at once.
        image.pixels.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height);
        stbtt_FreeSDF(pixels, nullptr);
    } else {
        image.width = image.height = 0;  // a blank glyph (a space)
    }
    return image;
}

}  // namespace rollworks
