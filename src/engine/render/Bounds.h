// An axis-aligned box in world or mesh space: what culling, shadow fitting and colliders
// sized to a mesh work with.
#pragma once

#include <cmath>
#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <limits>

namespace rollworks {

struct Bounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    // A box that holds nothing yet; the first Encapsulate makes it a point.
    static Bounds Empty() { return {}; }
    static Bounds FromCenterSize(const glm::vec3& center, const glm::vec3& size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }

    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }

    void Encapsulate(const glm::vec3& point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    void Encapsulate(const Bounds& other) {
        if (other.IsEmpty()) return;
        Encapsulate(other.min);
        Encapsulate(other.max);
    }

    // The box around this box after `matrix` (an affine placement), so a rotated mesh's box
    // still holds every vertex.
    Bounds Transformed(const glm::mat4& matrix) const {
        if (IsEmpty()) return *this;
        const glm::vec3 c = glm::vec3(matrix * glm::vec4(center(), 1));
        const glm::vec3 e = extents();
        glm::vec3 half{0};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) half[row] += std::abs(matrix[col][row]) * e[col];
        return {c - half, c + half};
    }
};

}  // namespace rollworks
