// Operations on axis-aligned boxes (the core's Bounds) that culling and shadow fitting need:
// an empty box that grows to hold points, and the box around a box after a placement.
#pragma once

#include <cmath>
#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <limits>

#include "engine/core/Bounds.h"

namespace rollworks {

class BoundsMath {
public:
    // A box that holds nothing yet; the first Encapsulate makes it a point.
    static Bounds Empty() {
        return {glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
    }
    static Bounds FromCenterSize(const glm::vec3& center, const glm::vec3& size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }
    static bool IsEmpty(const Bounds& b) { return b.min.x > b.max.x || b.min.y > b.max.y || b.min.z > b.max.z; }
    static glm::vec3 Extents(const Bounds& b) { return (b.max - b.min) * 0.5f; }

    static void Encapsulate(Bounds& b, const glm::vec3& point) {
        b.min = glm::min(b.min, point);
        b.max = glm::max(b.max, point);
    }

    // The box around `b` after `matrix` (an affine placement), so a rotated mesh's box still
    // holds every vertex.
    static Bounds Transformed(const Bounds& b, const glm::mat4& matrix) {
        if (IsEmpty(b)) return b;
        const glm::vec3 c = glm::vec3(matrix * glm::vec4(b.center(), 1));
        const glm::vec3 e = Extents(b);
        glm::vec3 half{0};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) half[row] += std::abs(matrix[col][row]) * e[col];
        return {c - half, c + half};
    }
};

}  // namespace rollworks
