// An axis-aligned box given by its corners: a mesh's bounds in its local space, what culling
// tests and what a box collider is fitted to. Plain data, so drawing and physics share it
// without one depending on the other.
#pragma once

#include <glm/vec3.hpp>

namespace rollworks {

struct Bounds {
    glm::vec3 min{0, 0, 0};
    glm::vec3 max{0, 0, 0};

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

}  // namespace rollworks
