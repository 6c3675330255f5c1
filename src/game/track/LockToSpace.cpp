/*
 * Records the node's world pose and, on validation, flattens it into the path's plane. Without a
 * creator the space keeps its last value, and xyz leaves the node untouched.
 */
#include "game/track/LockToSpace.h"

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/path/PathOwner.h"

namespace rollworks {

void LockToSpace::OnCreate() {
    Record();
}

void LockToSpace::Record() {
    if (creator) space = creator->space();
    angles = node().worldEulerAngles();
    position = node().worldPosition();
}

void LockToSpace::Validate() {
    Record();
    // In xz, angles of (10, 40, 5) become (0, 40, 0).
    if (space == PathSpace::xz) {
        node().SetWorldEulerAngles({0, angles.y, 0});
        node().SetWorldPosition(glm::vec3(0));
    } else if (space == PathSpace::xy) {
        node().SetWorldEulerAngles({0, 0, angles.z});
        node().SetWorldPosition(glm::vec3(0));
    }
}

void LockToSpace::Reflect(Fields& f) {
    f("creator", creator);
}

}  // namespace rollworks
