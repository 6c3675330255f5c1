// A snapshot of where a path's owner sits in the world (position, rotation, scale). Queries
// take one so that a caller can keep answering in the placement it saw once, whatever the
// owner does later. The default snapshot is all zero: it cannot be inverted, so queries given
// it use the placement the path was baked with instead.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace rollworks {

class Node;

struct PathPlacement {
    glm::vec3 position{0, 0, 0};
    glm::quat rotation{0, 0, 0, 0};
    glm::vec3 scale{0, 0, 0};

    static PathPlacement Identity() { return {{0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}}; }
    // The node's world position, rotation and scale now.
    static PathPlacement Of(const Node& node);

    // Every scale axis non-zero and finite, and a rotation of non-zero length.
    bool IsInvertible() const;
    // This snapshot if it can be inverted, else `fallback`, else the identity.
    const PathPlacement& Or(const PathPlacement& fallback) const;

    glm::vec3 TransformPoint(const glm::vec3& local) const { return position + rotation * (scale * local); }
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation * (scale * local); }
    // Into the owner's axes with its scale still applied: distances there are world distances.
    glm::vec3 ToScaledLocal(const glm::vec3& world) const { return glm::inverse(rotation) * (world - position); }
    glm::vec3 FromScaledLocal(const glm::vec3& scaledLocal) const { return position + rotation * scaledLocal; }
};

}  // namespace rollworks
