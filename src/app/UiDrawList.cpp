/*
 * Flattens the UI into one list of triangles in screen pixels with y up, in the order the canvas
 * hands out its graphics. Build clears the list and refills it, while AddNotice appends, so a
 * notice has to be added after Build to stay. Images become plain quads, fans or nine slices and
 * text becomes one quad per glyph, with each vertex's kind telling the two apart. PixelScale turns
 * sizes given in canvas units, such as borders and font sizes, into pixels.
 */
#include "app/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Node.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace rollworks {
namespace {

// Appends a box as two triangles, counter-clockwise from the bottom left. uvLo is the top left of
// the image part and uvHi its bottom right.
void AddRect(std::vector<QuadVertex>& out, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi, glm::vec4 color,
             float kind) {
    // uv y grows downwards in the atlas images, screen y upwards.
    const QuadVertex a{{lo.x, lo.y, 0}, {uvLo.x, uvHi.y}, color, kind};
    const QuadVertex b{{hi.x, lo.y, 0}, {uvHi.x, uvHi.y}, color, kind};
    const QuadVertex c{{hi.x, hi.y, 0}, {uvHi.x, uvLo.y}, color, kind};
    const QuadVertex d{{lo.x, hi.y, 0}, {uvLo.x, uvLo.y}, color, kind};
    out.insert(out.end(), {a, b, c, a, c, d});
}

// The laid-out glyphs as two triangles each, the layout's origin at `origin`.
void AddGlyphs(std::vector<QuadVertex>& out, const TextLayoutResult& laid, glm::vec2 origin) {
    for (const GlyphQuad& quad : laid.quads) {
        const glm::vec4 color = quad.color.vec();
        // These run bottom left, bottom right, top right, top left, and each goes with the corner
        // of the same index, so quad.corners has to keep that order.
        const glm::vec2 uv[4] = {{quad.uvMin.x, quad.uvMax.y},
                                 {quad.uvMax.x, quad.uvMax.y},
                                 {quad.uvMax.x, quad.uvMin.y},
                                 {quad.uvMin.x, quad.uvMin.y}};
        QuadVertex v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = {{origin.x + quad.corners[i].x, origin.y + quad.corners[i].y, 0}, uv[i], color, QuadVertex::kGlyph};
        out.insert(out.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
    }
}

// Screen pixels per canvas unit of a widget, scale included.
glm::vec2 PixelScale(const UiRect& rect) {
    const glm::vec2 canvas = rect.canvasBox().size(), screen = rect.screenBox().size();
    const Canvas* root = nullptr;
    // The walk goes on to the top and overwrites root each time, so the outermost canvas wins over
    // nested ones.
    for (const Node* n = &rect.node(); n; n = n->parent())
        if (const Canvas* c = n->GetComponent<Canvas>()) root = c;
    const float factor = root ? root->scaleFactor() : 1.0f;
    // A box 100 units wide shown 200 pixels wide at a world scale of 1.5 gives 200 / 100 * 1.5 =
    // 3. A side without length has no ratio, so the canvas's scale factor stands in for it.
    return {canvas.x > 0 ? screen.x / canvas.x * rect.worldScale().x : factor * rect.worldScale().x,
            canvas.y > 0 ? screen.y / canvas.y * rect.worldScale().y : factor * rect.worldScale().y};
}

// Where a ray from the box centre at `angle` (radians) leaves the box.
glm::vec2 OnBoxEdge(const UiBox& box, float angle) {
    const glm::vec2 centre = box.center(), half = box.size() * 0.5f;
    const glm::vec2 direction{std::cos(angle), std::sin(angle)};
    // Distances along the ray to the vertical and the horizontal sides; the nearer one is where it
    // leaves. With half sizes (50, 20) at 45 degrees they are 70.7 and 28.3, so the ray leaves at
    // (20, 20) from the centre. A ray almost parallel to a side gets 1e9, which also avoids
    // dividing by zero.
    const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e9f;
    const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e9f;
    return centre + direction * std::min(tx, ty);
}

}  // namespace

void UiDrawList::Build(const Scene& scene, GlyphAtlas& glyphs, const SpriteAtlas& sprites) {
    vertices.clear();
    graphicCount = 0;
    for (Graphic* graphic : Canvas::LayoutAndCollect(scene)) {
        // Counts each collected graphic, even one that adds no vertices, such as a fully
        // transparent image.
        ++graphicCount;
        if (const auto* image = dynamic_cast<const Image*>(graphic))
            AddImage(*image, sprites);
        else if (const auto* text = dynamic_cast<const Text*>(graphic))
            AddText(*text, glyphs);
    }
}

void UiDrawList::AddNotice(std::string_view text, glm::vec2 screen, GlyphAtlas& glyphs, const SpriteAtlas& sprites) {
    // A screen 1080 pixels high gives text of 23.76 pixels; below about 636 the floor of 14 takes
    // over.
    const float size = std::max(14.0f, screen.y * 0.022f), margin = size * 0.6f;
    TextLayout layout(glyphs);
    TextBox box;
    // The floor of 1 keeps the wrapping width positive on a screen narrower than its two margins.
    box.size = {std::max(screen.x - 2 * margin, 1.0f), 0};
    box.alignX = TextAlignX::Center;
    box.alignY = TextAlignY::Top;
    box.wrap = true;
    const TextLayoutResult laid = layout.Layout(text, {false, false, Color(1.0f, 0.93f, 0.75f, 1.0f), size}, box);
    const float height = laid.extent.y + 2 * margin;
    const Sprite& white = sprites.Get("white");
    // The band goes in ahead of its glyphs, so the text follows its background in the list.
    AddRect(vertices, {0, screen.y - height}, {screen.x, screen.y}, white.uvMin, white.uvMax,
            {0.1f, 0.05f, 0.05f, 0.8f}, QuadVertex::kSprite);
    // The layout's box spans (0, 0) to its size with y up; its top goes to the band's top margin.
    AddGlyphs(vertices, laid, {margin, screen.y - margin});
}

// Takes one of four ways: a fan for a radial fill, a cropped quad for a straight fill, a plain
// quad for a sprite without a border, and nine slices for the rest. A filled image is never
// sliced, even when its sprite has a border.
void UiDrawList::AddImage(const Image& image, const SpriteAtlas& sprites) {
    const UiRect* rect = image.rect();
    const glm::vec4 color = image.DrawColor().vec();
    if (color.a <= 0) return;
    const Sprite& sprite = sprites.Get(image.sprite.empty() ? "white" : image.sprite);
    const UiBox box = rect->screenBox();
    const glm::vec2 uvSize = sprite.uvMax - sprite.uvMin;
    // uv of a point of the whole box, for cropped fills.
    const auto uvAt = [&](glm::vec2 p) {
        // The floor on the size keeps a box without width or height from dividing by zero.
        const glm::vec2 t = (p - box.min) / glm::max(box.size(), glm::vec2(1e-6f));
        return glm::vec2(sprite.uvMin.x + t.x * uvSize.x, sprite.uvMax.y - t.y * uvSize.y);
    };

    if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Radial360) {
        const float sweep = glm::radians(image.RadialSweepDegrees());
        if (std::abs(sweep) <= 0) return;
        const float start = glm::radians(image.RadialStartDegrees());
        // Each triangle covers at most 6 degrees: a sweep of 100 takes ceil(16.67) = 17 of them.
        // The count uses the absolute sweep, while the points below keep its sign and so its
        // direction.
        const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / glm::radians(6.0f))));
        const glm::vec2 centre = box.center();
        for (int i = 0; i < steps; ++i) {
            const glm::vec2 p0 = OnBoxEdge(box, start + sweep * static_cast<float>(i) / steps);
            const glm::vec2 p1 = OnBoxEdge(box, start + sweep * static_cast<float>(i + 1) / steps);
            for (glm::vec2 p : {centre, p0, p1})
                vertices.push_back({{p.x, p.y, 0}, uvAt(p), color, QuadVertex::kSprite});
        }
        return;
    }
    if (image.type == ImageType::Filled) {
        const UiBox part = image.FilledBox();
        if (part.size().x <= 0 || part.size().y <= 0) return;
        // Taken at the part's top left and bottom right, so the sprite is cropped and not
        // squeezed: the left half of the box shows the left half of the sprite.
        const glm::vec2 uvLo = uvAt({part.min.x, part.max.y}), uvHi = uvAt({part.max.x, part.min.y});
        AddRect(vertices, part.min, part.max, uvLo, uvHi, color, QuadVertex::kSprite);
        return;
    }
    if (sprite.border <= 0) {
        AddRect(vertices, box.min, box.max, sprite.uvMin, sprite.uvMax, color, QuadVertex::kSprite);
        return;
    }
    // Nine slices: the corners keep the sprite's border (in canvas units), the edges and the
    // middle stretch. A box smaller than two borders shrinks the corners to fit.
    const glm::vec2 scale = PixelScale(*rect);
    glm::vec2 border = glm::vec2(sprite.border) * scale;
    // A border of 12 units at a scale of 2 is 24 pixels; in a box 30 pixels wide it is cut to 15,
    // and no middle column is left.
    border = glm::min(border, box.size() * 0.5f);
    // Worked out from the uncut border, so corners that were shrunk still show their whole
    // artwork, only smaller. A border of 12 in a sprite 48 pixels wide takes a quarter of its uv
    // width.
    const glm::vec2 uvBorder = glm::vec2(sprite.border) / sprite.pixelSize * uvSize;
    const float xs[4] = {box.min.x, box.min.x + border.x, box.max.x - border.x, box.max.x};
    const float ys[4] = {box.min.y, box.min.y + border.y, box.max.y - border.y, box.max.y};
    const float us[4] = {sprite.uvMin.x, sprite.uvMin.x + uvBorder.x, sprite.uvMax.x - uvBorder.x, sprite.uvMax.x};
    // Runs from uvMax.y down to uvMin.y because ys runs up the screen. That is why the upper
    // edge's vs[j + 1] goes in as the low uv below.
    const float vs[4] = {sprite.uvMax.y, sprite.uvMax.y - uvBorder.y, sprite.uvMin.y + uvBorder.y, sprite.uvMin.y};
    // A column or row without size is skipped, as the middle one is when the corners fill the box.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                AddRect(vertices, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}, color,
                        QuadVertex::kSprite);
}

void UiDrawList::AddText(const Text& text, GlyphAtlas& glyphs) {
    const UiRect* rect = text.rect();
    const glm::vec2 scale = PixelScale(*rect);
    const UiBox box = rect->screenBox();
    std::vector<TextStyle> styles;
    std::vector<TextSpan> spans;
    const std::vector<TextRun>& runs = text.runs();
    // Room for every run up front means the vector does not reallocate in the loop, so each
    // styles.back() stays where it is.
    styles.reserve(runs.size());
    for (const TextRun& run : runs) {
        // The font size follows the vertical scale alone: 24 units at a scale of 1.5 become 36
        // pixels.
        styles.push_back({run.bold, run.italic, text.Tinted(run.color), run.size * scale.y});
        spans.push_back({run.text, styles.back()});
    }
    // The alignment counts three columns to a row, so 5 splits into column 2 and row 1. The orders
    // of Text's alignment, TextAlignX and TextAlignY have to agree for this to hold.
    const int a = static_cast<int>(text.alignment);
    TextBox layoutBox;
    layoutBox.size = box.size();
    layoutBox.alignX = static_cast<TextAlignX>(a % 3);
    layoutBox.alignY = static_cast<TextAlignY>(a / 3);
    layoutBox.wrap = text.wrap;
    TextLayout layout(glyphs);
    TextLayoutResult laid;
    layout.Layout(spans, layoutBox, laid);
    AddGlyphs(vertices, laid, box.min);
}

}  // namespace rollworks
