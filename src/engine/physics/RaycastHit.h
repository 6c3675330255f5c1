// The nearest thing a ray query found.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace rollworks {

class Collider;
class RigidBody;

struct RaycastHit {
    Ref<Collider> collider;
    glm::vec3 point{0, 0, 0};
    glm::vec3 normal{0, 0, 0};
    float distance = 0;

    // The body the hit collider moves with, or nullptr.
    RigidBody* rigidbody() const;
};

}  // namespace rollworks
