// The sprites the game draws, generated procedurally into one coverage texture (the colour
// comes from the widget or particle): "white" (a plain fill), "circle", "ring", "rounded" (a
// rounded rectangle sliced in nine, so its corners keep their radius at any size), "pill",
// "glow" (a soft dot for particles), "star", "arrow" and "check", and the interface icons of
// SpriteIcons.cpp. An unknown name draws as "white".
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rollworks {

struct Sprite {
    glm::vec2 uvMin{0, 0}, uvMax{0, 0};  // uv y grows downwards in the image
    glm::vec2 pixelSize{0, 0};
    // Nine-slice border in pixels of the sprite (0 for sprites that simply stretch).
    float border = 0;
};

class SpriteAtlas {
public:
    static constexpr int kSize = 1024;

    SpriteAtlas();
    static SpriteAtlas& Shared();

    const Sprite& Get(std::string_view name) const;
    bool Has(std::string_view name) const { return sprites_.find(name) != sprites_.end(); }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Coverage of a pixel from its centre (pixels from the sprite centre, y up) and the
    // sprite's half size.
    using Coverage = std::function<float(glm::vec2 p, float halfSize)>;

private:
    void Add(const std::string& name, int size, float border, const Coverage& coverage);
    // The interface icons, drawn in SpriteIcons.cpp.
    void AddIcons();

    std::vector<std::uint8_t> pixels_;
    std::map<std::string, Sprite, std::less<>> sprites_;
    int cursorX_ = 0, cursorY_ = 0, rowHeight_ = 0;
};

}  // namespace rollworks
