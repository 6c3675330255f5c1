/*
 * Ties a collider's registration with the physics world to its enabled state and lifetime.
 * Enabling adds it to the current world; while entry_ is set, setters, disabling and destruction
 * reach that world through it. With no entry, the setters only store their values.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/core/Node.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace rollworks {

ColliderShape::ColliderShape() = default;
ColliderShape::ColliderShape(ColliderShape&& other) noexcept = default;
// A defaulted move would assign data first, in declaration order, and could free the triangles
// while the old shape still points at them.
ColliderShape& ColliderShape::operator=(ColliderShape&& other) noexcept {
    shape.reset();
    data.reset();
    shape = std::move(other.shape);
    data = std::move(other.data);
    return *this;
}
ColliderShape::~ColliderShape() {
    shape.reset();
}

Collider::~Collider() {
    // Freed without its disable hook (a scene torn down without hooks): leave the world still.
    if (entry_) entry_->world->Remove(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // False because the geometry is unchanged; only ShapeChanged passes true.
    if (entry_) entry_->world->Changed(*this, false);
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    material_ = material;
    if (entry_) entry_->world->Changed(*this, false);
}

RigidBody* Collider::attachedRigidbody() const {
    return node().GetComponentInParent<RigidBody>();
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Collider::OnDisable() {
    if (entry_) entry_->world->Remove(*this);
}

void Collider::ShapeChanged() {
    if (entry_) entry_->world->Changed(*this, true);
}

void Collider::Reflect(Fields& f) {
    f("isTrigger", isTrigger_);
    f("material", material_);
}

}  // namespace rollworks
