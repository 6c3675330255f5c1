/*
 * A ball entering the trigger is found through its collider's rigid body, and this node's tag then
 * decides what happens to it. Colliders without a body, or whose body has no Ball, are ignored.
 */
#include "game/track/BaseCollider.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/path/PathOwner.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/balls/Ball.h"

namespace rollworks {

PathOwner* BaseCollider::GetRandomPath() const {
    // A draw of 1 picks pathOwner2, and 0 picks pathOwner.
    return Random::Range(0, 2) == 1 ? pathOwner2.get() : pathOwner.get();
}

void BaseCollider::OnTriggerEntry(Collider& other) {
    RigidBody* body = other.attachedRigidbody();
    if (!body) return;
    Ball* ball = body->node().GetComponent<Ball>();
    if (!ball) return;
    if (node().CompareTag(GROUND_TAG)) {
        ball->isFalling = false;
        return;
    }
    const bool entrance = node().CompareTag(ENTRANCE_TAG);
    if (!entrance && !node().CompareTag(ENDING_TAG)) return;
    PathOwner* path = randomizePaths ? GetRandomPath() : pathOwner.get();
    // The second argument tells the ball whether it came through an entrance or an ending.
    ball->SwitchPath(path, entrance);
    // Only an ending volume lets the ball update its time scale again.
    if (!entrance) ball->canUpdateTimeScale = true;
}

void BaseCollider::Reflect(Fields& f) {
    f("randomizePaths", randomizePaths);
    f("pathOwner", pathOwner);
    f("pathOwner2", pathOwner2);
}

}  // namespace rollworks
