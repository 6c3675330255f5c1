// The physics world: Bullet behind the engine's bodies and colliders, stepped once per fixed
// step (OnSimulate) with trigger entries delivered after it (OnAfterSimulate). Single-threaded
// and deterministic: the same scene and inputs give the same trajectories bit for bit.
//
// Placement is synced both ways: before a step (and before a ray query) kinematic bodies,
// static colliders and triggers take their nodes' placement, and a dynamic body whose node was
// moved by code is placed there; after a step every moving dynamic body writes its placement
// to its node.
//
// Trigger entries: after each step, every pair of a trigger and another collider that overlap
// now and did not in the previous step calls OnTriggerEntry(other) on the behaviours of both
// nodes. A pair needs something that moves: a dynamic body, or a trigger that moves with a
// body. A collider that is disabled, deactivated or destroyed leaves its pairs at once.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Ray.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/RaycastHit.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace rollworks {

class Collider;
class RigidBody;
struct BodyEntry;
struct ColliderEntry;
struct PhysicsEntry;

class PhysicsWorld : public FrameSystem {
public:
    static constexpr std::uint32_t kAllLayers = ~0u;
    // Rays longer than this are cut to it, so "without limit" stays a finite segment.
    static constexpr float kMaxRayDistance = 1e5f;

    // Becomes the current world and takes in the enabled bodies and colliders of the active
    // scene (and of any scene after it: components join the current world when enabled).
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Current();

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(glm::vec3 gravity);
    int solverIterations() const;
    void SetSolverIterations(int iterations);
    const CollisionMatrix& collisionMatrix() const { return matrix_; }
    // Pairs already touching are filtered anew at the next step.
    void SetCollisionMatrix(const CollisionMatrix& matrix);
    // The defaults of the short Raycast form.
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    bool queriesHitBackFaces() const { return queriesHitBackFaces_; }
    void SetQueriesHitBackFaces(bool hit) { queriesHitBackFaces_ = hit; }

    // The nearest collider on a layer of `layerMask` along the ray within `maxDistance`;
    // triggers only with `hitTriggers`, mesh triangles seen from behind only with
    // `hitBackFaces`. A ray without a direction hits nothing.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, bool hitTriggers,
                                      bool hitBackFaces);
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                      std::uint32_t layerMask = kAllLayers);

    void OnSimulate(float dt) override;
    void OnAfterSimulate() override;

    std::size_t BodyCount() const { return bodies_.size(); }
    std::size_t ColliderCount() const { return colliders_.size(); }
    // The Bullet world itself, for benchmarks that mirror the game's bodies into a plain world.
    const btDiscreteDynamicsWorld& bulletWorld() const;
    // The layer of the node a Bullet object of this world stands for (0 for one it does not own).
    static int LayerOf(const btCollisionObject& object);

private:
    friend class Collider;
    friend class RigidBody;
    struct Bullet;
    struct TriggerPair {
        Collider* a;
        Collider* b;
        std::uint64_t idA;
        std::uint64_t idB;
        bool operator<(const TriggerPair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
        bool operator==(const TriggerPair& o) const { return idA == o.idA && idB == o.idB; }
    };

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Changed(Collider& collider, bool shape);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    void Changed(RigidBody& body);
    void UpdateAabb(BodyEntry& entry);

    void SyncFromNodes(float dt);
    void ResolveStructure();
    void Resolve(ColliderEntry& entry);
    void Detach(ColliderEntry& entry);
    void RemoveFromWorld(BodyEntry& entry);
    void RebuildBody(BodyEntry& entry);
    void RebuildShape(ColliderEntry& entry);
    void CreateStandalone(ColliderEntry& entry);
    void ApplyGravity(BodyEntry& entry);
    void ApplyDrag(BodyEntry& entry, float dt);
    void WriteToNodes();
    void CollectOverlaps(std::vector<TriggerPair>& out) const;
    static void Deliver(Collider& receiver, Collider& other);

    std::unique_ptr<Bullet> bullet_;
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;
    std::vector<TriggerPair> overlapping_;
    std::vector<TriggerPair> scratch_;
    CollisionMatrix matrix_;
    glm::vec3 gravity_{0, -9.81f, 0};
    bool structureDirty_ = false;
    bool refilter_ = false;
    bool queriesHitTriggers_ = true;
    bool queriesHitBackFaces_ = false;
    PhysicsWorld* previous_ = nullptr;
};

}  // namespace rollworks
