// One corner of a sprite or glyph triangle as the quad shader reads it: kind 0 samples the
// sprite atlas, kind 1 the glyph atlas.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace rollworks {

struct QuadVertex {
    glm::vec3 position{0, 0, 0};
    glm::vec2 uv{0, 0};
    glm::vec4 color{1, 1, 1, 1};
    float kind = 0;

    static constexpr float kSprite = 0;
    static constexpr float kGlyph = 1;
};

}  // namespace rollworks
