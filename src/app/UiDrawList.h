// The interface of a frame as triangles in screen pixels (origin bottom left), bottom-most
// widget first: images as sprites (nine-sliced where the sprite has a border; horizontal,
// vertical and radial fills), texts laid out from their rich-text runs. Built without a GPU.
#pragma once

#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "app/QuadVertex.h"

namespace rollworks {

class GlyphAtlas;
class Image;
class Scene;
class SpriteAtlas;
class Text;

class UiDrawList {
public:
    // Lays out the scene's canvases for Input::ScreenSize() and lists what they draw.
    void Build(const Scene& scene, GlyphAtlas& glyphs, const SpriteAtlas& sprites);

    // A one- or two-line notice over everything at the top of a `screen` of pixels: light text on
    // a dark band. It takes no input, so the game plays on under it.
    void AddNotice(std::string_view text, glm::vec2 screen, GlyphAtlas& glyphs, const SpriteAtlas& sprites);

    std::vector<QuadVertex> vertices;
    int graphicCount = 0;

private:
    void AddImage(const Image& image, const SpriteAtlas& sprites);
    void AddText(const Text& text, GlyphAtlas& glyphs);
};

}  // namespace rollworks
