// The physics world's bookkeeping for each simulated body and collider, with the Bullet objects
// that stand for them. Internal to the physics module: game code sees the components only.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace rollworks {

class PhysicsWorld;
class RigidBody;
struct ColliderEntry;

// What a Bullet object's user pointer points at.
struct PhysicsEntry {
    enum class Kind { Body, Collider };
    explicit PhysicsEntry(Kind k, PhysicsWorld& w) : kind(k), world(&w) {}
    Kind kind;
    PhysicsWorld* world;
    int layer = 0;  // of the node, as last given to the broadphase
};

// Hands a kinematic body the placement its node asks for, once per step; Bullet derives the
// body's velocity from the move, so dynamic bodies in its way are pushed rather than overlapped.
class KinematicTarget : public btMotionState {
public:
    void getWorldTransform(btTransform& transform) const override { transform = target; }
    void setWorldTransform(const btTransform&) override {}
    btTransform target = btTransform::getIdentity();
};

struct BodyEntry : PhysicsEntry {
    BodyEntry(PhysicsWorld& w, RigidBody& b) : PhysicsEntry(Kind::Body, w), body(&b) {}
    RigidBody* body;
    std::unique_ptr<btRigidBody> bt;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder;  // for a body without solid colliders
    KinematicTarget motion;
    std::vector<ColliderEntry*> colliders;  // the solid colliders in its shape, compound order
    glm::mat4 lastMatrix{0};                // the node's world matrix when last synced
    glm::vec3 scale{1, 1, 1};
    bool shapeDirty = true;
    bool inWorld = false;
    bool kinematic = false;
    bool hasShape = false;
    float appliedDrag = -1;
    float appliedAngularDrag = -1;
    float appliedStep = -1;
};

struct ColliderEntry : PhysicsEntry {
    ColliderEntry(PhysicsWorld& w, Collider& c) : PhysicsEntry(Kind::Collider, w), collider(&c) {}
    Collider* collider;
    ColliderShape shape;
    BodyEntry* body = nullptr;  // the body it moves with, if any
    bool partOfBody = false;    // its shape is part of body->bt
    // A collider that is not part of a body's shape: statics, triggers and meshes.
    std::unique_ptr<btCollisionObject> object;
    glm::mat4 lastMatrix{0};
    glm::vec3 scale{1, 1, 1};
    bool shapeDirty = true;
    bool needsResolve = true;
};

}  // namespace rollworks
