/*
 * Packs the sprites into one square coverage image and records where they landed. The constructor
 * calls Add for the basic shapes and then AddIcons, all moving one shared cursor, so the order of
 * calls decides the positions. Add samples a coverage function per pixel and stores the uv
 * rectangle that Get later looks up by name.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/SpriteShapes.h"

namespace rollworks {
using namespace sprite_shapes;

void SpriteAtlas::Add(const std::string& name, int size, float border, const Coverage& coverage) {
    // Sprites fill rows from left to right with a two-pixel gap. After "check" the cursor is at
    // 858, so one 128-pixel icon still fits (986); the next would end at 1116 and starts a new row
    // at y = 130.
    if (cursorX_ + size > kSize) {
        cursorX_ = 0;
        cursorY_ += rowHeight_ + 2;
        rowHeight_ = 0;
    }
    const int x0 = cursorX_, y0 = cursorY_;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres relative to the sprite centre, y up.
            const glm::vec2 p{static_cast<float>(x) + 0.5f - size * 0.5f, size * 0.5f - static_cast<float>(y) - 0.5f};
            const float value = std::clamp(coverage(p, size * 0.5f), 0.0f, 1.0f);
            pixels_[static_cast<std::size_t>(y0 + y) * kSize + x0 + x] = static_cast<std::uint8_t>(value * 255 + 0.5f);
        }
    cursorX_ += size + 2;
    rowHeight_ = std::max(rowHeight_, size);
    // Half a pixel in from the edge, so filtering never reads the neighbouring sprite.
    const float inv = 1.0f / kSize;
    sprites_[name] = {{(x0 + 0.5f) * inv, (y0 + 0.5f) * inv},
                      {(x0 + size - 0.5f) * inv, (y0 + size - 0.5f) * inv},
                      {static_cast<float>(size), static_cast<float>(size)},
                      border};
}

SpriteAtlas::SpriteAtlas() : pixels_(static_cast<std::size_t>(kSize) * kSize, 0) {
    Add("white", 8, 0, [](glm::vec2, float) { return 1.0f; });
    Add("circle", 128, 0, [](glm::vec2 p, float r) { return Edge(glm::length(p) - (r - 1)); });
    // With r = 64 this keeps distances from 46 to 62, a band 16 pixels wide.
    Add("ring", 128, 0, [](glm::vec2 p, float r) { return Edge(std::abs(glm::length(p) - (r - 10)) - 8); });
    Add("rounded", 64, 24, [](glm::vec2 p, float r) { return Edge(RoundedBox(p, glm::vec2(r - 1), 24)); });
    Add("pill", 64, 31, [](glm::vec2 p, float r) { return Edge(RoundedBox(p, glm::vec2(r - 1), r - 1)); });
    Add("glow", 64, 0, [](glm::vec2 p, float r) {
        // The second factor is 1 up to t = 0.75 and falls to 0 at the rim, where the exponential
        // alone would still leave about 0.018 and show a faint edge.
        const float t = glm::length(p) / r;
        return std::exp(-t * t * 4.0f) * std::clamp((1 - t) * 4, 0.0f, 1.0f);
    });
    Add("star", 128, 0, [](glm::vec2 p, float r) {
        std::vector<glm::vec2> points;
        // Ten corners 36 degrees apart, starting straight up: even ones reach 62 pixels, odd ones
        // 27.9.
        for (int i = 0; i < 10; ++i) {
            const float angle = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 5;
            const float reach = (i % 2 == 0 ? r - 2 : (r - 2) * 0.45f);
            points.push_back(glm::vec2(std::cos(angle), std::sin(angle)) * reach);
        }
        return Edge(Polygon(p, points));
    });
    Add("arrow", 128, 0, [](glm::vec2 p, float r) {
        const float s = r / 64;
        const std::vector<glm::vec2> points = {{-50 * s, 14 * s}, {10 * s, 14 * s},  {10 * s, 40 * s},  {56 * s, 0},
                                               {10 * s, -40 * s}, {10 * s, -14 * s}, {-50 * s, -14 * s}};
        return Edge(Polygon(p, points));
    });
    Add("check", 128, 0, [](glm::vec2 p, float r) {
        const float s = r / 64;
        const float d = std::min(Segment(p, {-40 * s, 2 * s}, {-12 * s, -28 * s}),
                                 Segment(p, {-12 * s, -28 * s}, {42 * s, 34 * s}));
        return Edge(d - 11 * s);
    });
    AddIcons();
}

SpriteAtlas& SpriteAtlas::Shared() {
    static SpriteAtlas atlas;
    return atlas;
}

const Sprite& SpriteAtlas::Get(std::string_view name) const {
    const auto found = sprites_.find(name);
    // The fallback is dereferenced unchecked, so "white" must stay registered.
    return found != sprites_.end() ? found->second : sprites_.find("white")->second;
}

}  // namespace rollworks
