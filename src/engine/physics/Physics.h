// Ray queries against the current physics world, for game code that does not hold the world.
#pragma once

#include <optional>

#include "engine/physics/PhysicsWorld.h"

namespace rollworks {

class Physics {
public:
    // No hit when there is no world.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                             bool hitTriggers, bool hitBackFaces) {
        PhysicsWorld* world = PhysicsWorld::Current();
        return world ? world->Raycast(ray, maxDistance, layerMask, hitTriggers, hitBackFaces) : std::nullopt;
    }
    // With the world's query defaults.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                             std::uint32_t layerMask = PhysicsWorld::kAllLayers) {
        PhysicsWorld* world = PhysicsWorld::Current();
        return world ? world->Raycast(ray, maxDistance, layerMask) : std::nullopt;
    }
};

}  // namespace rollworks
