// A body that the physics world moves: dynamic (gravity, collisions, drag; its node follows
// it) or kinematic (it follows its node, pushing dynamic bodies out of its way). Its shape is
// made of the solid colliders on its node and the descendants that have no nearer body.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace rollworks {

struct BodyEntry;

class RigidBody : public Behaviour {
public:
    ~RigidBody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    // Linear drag: the velocity shrinks by 1 / (1 + drag * dt) each step.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    // Switching to dynamic keeps the body where it is, at rest, and lets gravity act on it
    // from the next step.
    void SetKinematic(bool kinematic);

    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(glm::vec3 radiansPerSecond);
    // The body's world position: the simulated one, or the node's before the first step.
    glm::vec3 position() const;
    // Places body and node at once, keeping the velocity (a teleport: a kinematic body gets
    // no speed from the jump).
    void SetPosition(glm::vec3 position);
    void SetRotation(glm::quat rotation);
    // A kinematic body travels to `position` during the next step, pushing what is in its
    // way; a dynamic body is placed there at once, keeping its velocity.
    void MovePosition(glm::vec3 position);
    // Registered with a physics world and simulated.
    bool IsSimulated() const { return entry_ != nullptr; }
    // Asleep: at rest long enough that the world skips it until something wakes it.
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    friend class PhysicsWorld;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    // Held until the body is simulated.
    glm::vec3 velocity_{0, 0, 0};
    glm::vec3 angularVelocity_{0, 0, 0};
    BodyEntry* entry_ = nullptr;
};

}  // namespace rollworks
