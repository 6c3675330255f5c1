// The base of every collider: a shape on a node that the physics world simulates while the
// collider is enabled and its node active. A solid collider moves with the nearest body on its
// node or an ancestor (or stays where its node puts it when there is none); a trigger never
// pushes anything and reports overlaps as trigger entries instead.
#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicsMaterial.h"

class btCollisionShape;

namespace rollworks {

class RigidBody;
struct ColliderEntry;

// A Bullet shape with whatever it needs kept alive beside it (a mesh's triangles).
struct ColliderShape {
    std::shared_ptr<void> data;
    std::unique_ptr<btCollisionShape> shape;

    ColliderShape();
    ColliderShape(ColliderShape&& other) noexcept;
    // Lets go of the old shape before the data it points into.
    ColliderShape& operator=(ColliderShape&& other) noexcept;
    ~ColliderShape();
};

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    const PhysicsMaterial& material() const { return material_; }
    void SetMaterial(const PhysicsMaterial& material);

    // The body on this node or the nearest ancestor, or nullptr.
    RigidBody* attachedRigidbody() const;
    // Registered with a physics world and simulated.
    bool IsSimulated() const { return entry_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

    // The shape at the node's world scale, or an empty shape when there is nothing to collide
    // with (a mesh without a valid triangle).
    virtual ColliderShape MakeShape(glm::vec3 scale) const = 0;
    // The shape's centre in the node's local space.
    virtual glm::vec3 center() const { return {0, 0, 0}; }
    // Meshes are static triangles: they never join a body's shape.
    virtual bool CanJoinBody() const { return true; }

protected:
    // A subclass's shape values changed: the world rebuilds the shape before its next use.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    PhysicsMaterial material_;
    ColliderEntry* entry_ = nullptr;
};

}  // namespace rollworks
