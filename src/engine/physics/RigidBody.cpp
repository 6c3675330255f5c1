/*
 * Holds a body's settings and passes them on to its Bullet body. While the body is in a world,
 * entry_ links it to that world, and entry_->bt can still be null, so setters store the value
 * first and touch Bullet only when bt exists. Velocity and position getters read Bullet when they
 * can and otherwise fall back to the stored velocity or the node. Placement setters move the node
 * and the Bullet body together.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Node.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsWorld.h"

namespace rollworks {

RigidBody::~RigidBody() {
    if (entry_) entry_->world->Remove(*this);
}

void RigidBody::SetMass(float mass) {
    mass_ = mass;
    if (entry_) entry_->world->Changed(*this);
}

void RigidBody::SetDrag(float drag) {
    drag_ = drag;  // applied before the next step
}

void RigidBody::SetAngularDrag(float drag) {
    angularDrag_ = drag;
}

void RigidBody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (entry_ && entry_->bt) {
        entry_->world->ApplyGravity(*entry_);
        // Bullet does not integrate a sleeping body, so without waking it a body at rest would
        // hang in place after gravity is turned on.
        entry_->bt->activate(true);
    }
}

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (!kinematic) {
        // Bullet derives a kinematic body's velocity from its motion; clearing both copies makes
        // the body start dynamic life at rest instead of being flung onwards.
        velocity_ = {0, 0, 0};
        angularVelocity_ = {0, 0, 0};
        if (entry_ && entry_->bt) {
            entry_->bt->setLinearVelocity(btVector3(0, 0, 0));
            entry_->bt->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    if (entry_) entry_->world->Changed(*this);
}

glm::vec3 RigidBody::velocity() const {
    return entry_ && entry_->bt ? ToGlm(entry_->bt->getLinearVelocity()) : velocity_;
}

void RigidBody::SetVelocity(glm::vec3 velocity) {
    velocity_ = velocity;
    if (entry_ && entry_->bt) {
        entry_->bt->setLinearVelocity(ToBt(velocity));
        entry_->bt->activate(true);
    }
}

glm::vec3 RigidBody::angularVelocity() const {
    return entry_ && entry_->bt ? ToGlm(entry_->bt->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(glm::vec3 radiansPerSecond) {
    angularVelocity_ = radiansPerSecond;
    if (entry_ && entry_->bt) {
        entry_->bt->setAngularVelocity(ToBt(radiansPerSecond));
        entry_->bt->activate(true);
    }
}

glm::vec3 RigidBody::position() const {
    return entry_ && entry_->bt ? ToGlm(entry_->bt->getWorldTransform().getOrigin()) : node().worldPosition();
}

void RigidBody::SetPosition(glm::vec3 position) {
    node().SetWorldPosition(position);
    if (!entry_ || !entry_->bt) return;
    btTransform placement = entry_->bt->getWorldTransform();
    placement.setOrigin(ToBt(position));
    entry_->bt->setWorldTransform(placement);
    // Bullet reports motion from the interpolation transform, so it must move too or the old place
    // could come back. Velocity is kept: a body falling at 3 still falls at 3.
    entry_->bt->setInterpolationWorldTransform(placement);
    entry_->motion.target = placement;
    // Read after the node has moved; taken earlier, it would hold the old placement.
    entry_->lastMatrix = node().worldMatrix();
    if (!isKinematic_) entry_->bt->activate(true);
    entry_->world->UpdateAabb(*entry_);
}

void RigidBody::SetRotation(glm::quat rotation) {
    node().SetWorldRotation(rotation);
    if (!entry_ || !entry_->bt) return;
    btTransform placement = entry_->bt->getWorldTransform();
    // Replaces only the rotation; the origin stays Bullet's.
    placement.setRotation(ToBt(rotation));
    entry_->bt->setWorldTransform(placement);
    entry_->bt->setInterpolationWorldTransform(placement);
    entry_->motion.target = placement;
    entry_->lastMatrix = node().worldMatrix();
    if (!isKinematic_) entry_->bt->activate(true);
    entry_->world->UpdateAabb(*entry_);
}

void RigidBody::MovePosition(glm::vec3 position) {
    // With a kinematic body at x = 0, moving to x = 1 puts the node at 1 while position() still
    // returns 0 until the world syncs.
    if (isKinematic_)
        node().SetWorldPosition(position);  // the next step turns the node's move into the body's
    else
        SetPosition(position);
}

bool RigidBody::IsSleeping() const {
    // A body that is merely about to sleep counts as awake, as does one without a Bullet body.
    return entry_ && entry_->bt && entry_->bt->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void RigidBody::OnDisable() {
    // Leaves the world it joined, even if another is current by now.
    if (entry_) entry_->world->Remove(*this);
}

void RigidBody::Reflect(Fields& f) {
    f("mass", mass_);
    f("drag", drag_);
    f("angularDrag", angularDrag_);
    f("useGravity", useGravity_);
    f("isKinematic", isKinematic_);
}

}  // namespace rollworks
