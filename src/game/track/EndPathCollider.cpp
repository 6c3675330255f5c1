/*
 * Finds the ball through the rigid body of the collider that entered and ends its ride in one of
 * three ways. A collider without a body, or a body without a ball, is ignored.
 */
#include "game/track/EndPathCollider.h"

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/balls/Ball.h"

namespace rollworks {

void EndPathCollider::OnTriggerEntry(Collider& other) {
    RigidBody* body = other.attachedRigidbody();
    if (!body) return;
    Ball* ball = body->node().GetComponent<Ball>();
    if (!ball) return;
    if (outlooksSwirl) {
        ball->SetIsSwirling(true);
        ball->FallDown();
    } else if (noSlowdown) {
        // Only the path following stops; FallDown is not called in this case.
        ball->followPath = false;
    } else {
        ball->FallDown();
    }
}

void EndPathCollider::Reflect(Fields& f) {
    f("outlooksSwirl", outlooksSwirl);
    f("noSlowdown", noSlowdown);
    f.Method("SetNoSlowDown", &EndPathCollider::SetNoSlowDown);
}

}  // namespace rollworks
