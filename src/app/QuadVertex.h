// One corner of a sprite or glyph triangle: kind 0 samples the sprite atlas, kind 1 the glyph
// atlas, each kind with a shader of its own (one draw per run of a kind).
#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace rollworks {

struct QuadVertex {
    glm::vec3 position{0, 0, 0};
    glm::vec2 uv{0, 0};
    glm::vec4 color{1, 1, 1, 1};
    float kind = 0;

    static constexpr float kSprite = 0;
    static constexpr float kGlyph = 1;
};

// Where the run of one kind that starts at `first` ends.
inline std::size_t RunEnd(const std::vector<QuadVertex>& vertices, std::size_t first) {
    std::size_t end = first + 1;
    while (end < vertices.size() && vertices[end].kind == vertices[first].kind) ++end;
    return end;
}

// The draws a list of quads takes: one per run of a kind.
inline int RunCount(const std::vector<QuadVertex>& vertices) {
    int runs = 0;
    for (std::size_t first = 0; first < vertices.size(); first = RunEnd(vertices, first)) ++runs;
    return runs;
}

}  // namespace rollworks
