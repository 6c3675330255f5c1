/*
 * Asks the hit collider for its body; no collider gives nullptr.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"

namespace rollworks {

RigidBody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

}  // namespace rollworks
