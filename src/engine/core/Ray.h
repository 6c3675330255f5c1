// A half-line in world space: what cameras cast through a screen point and what the physics
// ray queries take.
#pragma once

#include <glm/vec3.hpp>

namespace rollworks {

struct Ray {
    glm::vec3 origin{0, 0, 0};
    glm::vec3 direction{0, 0, -1};  // unit length
};

}  // namespace rollworks
