/*
 * Reads a node's placement and picks a usable one for queries, falling back when a snapshot cannot
 * be inverted.
 */
#include "engine/path/PathPlacement.h"

#include <cmath>

#include "engine/core/Node.h"

namespace rollworks {

PathPlacement PathPlacement::Of(const Node& node) {
    return {node.worldPosition(), node.worldRotation(), node.lossyScale()};
}

bool PathPlacement::IsInvertible() const {
    for (int axis = 0; axis < 3; ++axis)
        if (!std::isfinite(scale[axis]) || scale[axis] == 0 || !std::isfinite(position[axis])) return false;
    // A near-zero quaternion, such as the default snapshot's, has no usable inverse.
    const float length = glm::length(rotation);
    return std::isfinite(length) && length > 1e-6f;
}

const PathPlacement& PathPlacement::Or(const PathPlacement& fallback) const {
    // Static because Or returns a reference, which must outlive the call.
    static const PathPlacement identity = Identity();
    if (IsInvertible()) return *this;
    return fallback.IsInvertible() ? fallback : identity;
}

}  // namespace rollworks
