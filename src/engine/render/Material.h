// How a surface looks: base colour (its alpha is the opacity of transparent materials), an
// optional texture, emission added on top of the lighting, and whether it is drawn in the
// transparent pass. Materials are assets shared by name; renderers name theirs per slot.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Color.h"

namespace rollworks {

struct Material {
    std::string name;
    Color baseColor = Color::White();
    // A texture name: an image file relative to the asset folder, or "builtin:checker".
    std::string texture;
    glm::vec2 textureScale{1, 1};     // repeats of the texture across the mesh's uv range
    Color emission = Color::Black();  // rgb added to the lit colour; black for none
    bool transparent = false;
    bool unlit = false;       // drawn in its colour without light or shadow
    float smoothness = 0.3f;  // 0 matte, 1 a tight highlight
    bool castShadows = true;
    std::uint64_t id = 0;  // unique per material asset, for batching
};

}  // namespace rollworks
