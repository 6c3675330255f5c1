// The interface of a frame as triangles in screen pixels (origin bottom left), bottom-most
// widget first: images as sprites (nine-sliced where the sprite has a border; horizontal,
// vertical and radial fills), texts laid out from their rich-text runs. Built without a GPU.
#pragma once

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

    std::vector<QuadVertex> vertices;
    int graphicCount = 0;

private:
    void AddImage(const Image& image, const SpriteAtlas& sprites);
    void AddText(const Text& text, GlyphAtlas& glyphs);
};

}  // namespace rollworks
