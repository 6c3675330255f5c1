/*
 * Turns the ball's state into one velocity per physics step, chosen afresh from its mode flags.
 * OnPhysicsStep picks between StepOnPath, which takes its direction from the path, and StepFree,
 * which takes it from the body's current motion. SwitchPath, FallDown and SetIsSwirling only set
 * up flags and starting values for later steps. The time scale fed by the speed bar multiplies
 * path speed and plain free speed, but not swirling or falling.
 */
#include "game/balls/Ball.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/path/PathOwner.h"
#include "engine/path/VertexPath.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tween.h"
#include "game/balls/BallTypeHandler.h"
#include "game/core/KorvaneUtils.h"
#include "game/input/SpeedBarHandler.h"

namespace rollworks {

namespace {

// Below this length a velocity has no direction worth keeping.
constexpr float kStillSpeed = 0.00001f;

}  // namespace

void Ball::SpeedData::Reflect(Fields& f) {
    f("speed", speed);
    f("normalTimeScale", normalTimeScale);
    f("fastTimeScale", fastTimeScale);
}

void Ball::OnCreate() {
    timeScale = defaultTimeScale;
}

void Ball::OnPhysicsStep() {
    // While a merge or a path switch runs, something else places the body; a velocity written here
    // would work against it.
    if (isBeingMerged || isSwitchingPaths) return;
    RigidBody* body = rb.get();
    if (!body) return;
    const glm::vec3 v = body->velocity();
    const float length = glm::length(v);
    // A body at rest gets a zero direction, since dividing by a length of 0 would give NaN
    // velocities.
    const glm::vec3 dir = length > kStillSpeed ? v / length : glm::vec3(0);
    if (followPath && currentPath && vertexPath) {
        StepOnPath(v);
    } else {
        StepFree(v, dir);
    }
}

void Ball::StepOnPath(const glm::vec3& v) {
    RigidBody& body = *rb;
    // Progress is derived from the body's position on every step and never stored, so a pushed or
    // moved ball carries on from the nearest point of the path.
    const float t = vertexPath->GetClosestTimeOnPath(body.position(), prs, timeData);
    const glm::vec3 d = vertexPath->GetDirectionAtTime(t, EndOfPathInstruction::Loop, prs, timeData);
    // This step still gets the path's velocity; StepFree takes over on the next one, starting from
    // that direction.
    if (t >= kPathEndTime) followPath = false;
    // With speed 4, a time scale of 1.5 and limits 2 to 10 this gives 6; speed 8 would give 12 and
    // is held at 10.
    const float s = LimitSpeed((physicsBased ? glm::length(v) : speed) * timeScale);
    body.SetVelocity(d * s);
}

void Ball::StepFree(const glm::vec3& v, const glm::vec3& dir) {
    // A climbing ball loses its vertical part and the rest is not rescaled: (3, 4, 0) at time
    // scale 1 becomes (3, 0, 0), not a level speed of 5.
    const float f = v.y > 0 ? 0.0f : dir.y;
    float c;
    if (isSwirling) {
        // Stored unfloored, so the decay goes on below the floor while the floor holds the speed.
        swirlVelocity -= swirlDamping * Time::FixedDelta();
        c = std::max(minSwirlVelocity, swirlVelocity);
    } else if (isFalling) {
        c = maxFallVelocity;
    } else {
        c = LimitSpeed(glm::length(v) * timeScale);
    }
    // A falling ball keeps what gravity gives it downwards and loses any bounce upwards.
    const bool falling = isFalling && !isSwirling;
    // Comparing with the smallest positive float amounts to v.y <= 0. Falling at (3, -4, 0) with
    // maxFallVelocity 2 gives (1.2, -4, 0): only the sideways part is set from the limit.
    const float vy = falling ? (v.y < std::numeric_limits<float>::denorm_min() ? v.y : 0.0f) : f * c;
    rb->SetVelocity({dir.x * c, vy, dir.z * c});
}

float Ball::LimitSpeed(float s) const {
    // The lower limit is checked first and wins when the limits cross.
    if (s < minVelocity) return minVelocity;
    if (s > maxVelocity) return maxVelocity;
    return s;
}

void Ball::SwitchPath(PathOwner* pathOwner, bool snapToPath) {
    // The current path is ignored even after the ball has left it, because leaving does not clear
    // currentPath; SetFollowPath resumes it.
    if (!pathOwner || currentPath == pathOwner) return;
    currentPath = pathOwner;
    vertexPath = pathOwner->GetVertexPath();
    prs = pathOwner->GetPlacement();
    if (RigidBody* body = rb.get()) {
        if (snapToPath) {
            const glm::vec3 from = body->position();
            const glm::vec3 to = vertexPath->GetClosestPointOnPath(from, prs, timeData);
            const float moveSpeed = pathSwitchSpeed * timeScale;
            if (moveSpeed > 0) {
                isSwitchingPaths = true;
                Tween::MoveBody(*body, to, moveSpeed).SetSpeedBased().SetOwner(*this).OnComplete([this] {
                    isSwitchingPaths = false;
                });
            } else {
                // Without a speed the move would never end and the ball would stay suspended.
                body->MovePosition(to);
            }
        }
        // The old motion must not carry over: a physicsBased ball starts the new path from 0,
        // which LimitSpeed raises to minVelocity.
        body->SetVelocity(glm::vec3(0));
    }
    // isFalling stays as it is: path mode ignores it, but it applies again once the path ends
    // unless ResetFall was called.
    followPath = true;
    isSwirling = false;
}

void Ball::FallDown() {
    if (RigidBody* body = rb.get()) {
        // A divisor of 0 would leave the ball with an infinite speed.
        if (maxFallVelocity != 0) body->SetVelocity(body->velocity() / maxFallVelocity);
    }
    followPath = false;
    isFalling = true;
}

void Ball::SetIsSwirling(bool v) {
    isSwirling = v;
    // Each entry restarts the decay from the top speed, even if the ball was already swirling.
    if (v) swirlVelocity = maxSwirlVelocity;
}

void Ball::Teleport(const glm::vec3& position) {
    RigidBody* body = rb.get();
    if (!body) return;
    body->SetKinematic(true);
    body->SetPosition(position);
    // The delayed call holds its own Ref and tests it, as the body may be gone by then.
    KorvaneUtils::Delay(*this, Time::Delta(), [held = Ref<RigidBody>(body)] {
        if (held) held->SetKinematic(false);
    });
}

void Ball::InitializeScreenTapEvents(SpeedBarHandler& speedBar) {
    speedBarHandler = speedBar;
    speedConnection_ = speedBar.onSpeedChanged.AddListener([this](float s) { UpdateTimeScale(s); });
}

void Ball::UpdateTimeScale(float speedNormalized) {
    // With fastTimeScale 3, a bar value of 0.5 gives 1 + 0.5 * 2 = 2. Clearing canUpdateTimeScale
    // changes nothing until the next signal, which then sets 1.
    timeScale = canUpdateTimeScale ? 1 + std::clamp(speedNormalized, 0.0f, 1.0f) * (fastTimeScale - 1) : 1;
}

void Ball::OnDisable() {
    // The listener captures this ball, so it must not stay connected after the ball is gone.
    if (speedBarHandler) speedBarHandler->onSpeedChanged.RemoveListener(speedConnection_);
    speedConnection_ = {};
}

void Ball::SetIsBeingMerged(bool v) {
    if (RigidBody* body = rb.get()) body->SetKinematic(v);
    isBeingMerged = v;
    if (ballTrail) ballTrail->node().SetActive(v);
}

BallType Ball::GetBallType() const {
    return typeHandler ? typeHandler->ballType : BallType::Lvl1;
}

int Ball::GetValue() const {
    return typeHandler ? typeHandler->value : 0;
}

void Ball::Reflect(Fields& f) {
    f("rb", rb);
    f("typeHandler", typeHandler);
    f("ballTrail", ballTrail);
    f("physicsBased", physicsBased);
    f("speed", speed);
    f("maxSwirlVelocity", maxSwirlVelocity);
    f("minSwirlVelocity", minSwirlVelocity);
    f("swirlDamping", swirlDamping);
    f("minVelocity", minVelocity);
    f("maxVelocity", maxVelocity);
    f("fastTimeScale", fastTimeScale);
    f("isFalling", isFalling);
    f("maxFallVelocity", maxFallVelocity);
    f("pathSwitchSpeed", pathSwitchSpeed);
    // Setting this in data is not enough for path mode, which also needs the path that SwitchPath
    // supplies.
    f("followPath", followPath);
    f.Method("SetIsSwirling", &Ball::SetIsSwirling);
    f.Method("ResetFall", &Ball::ResetFall);
    f.Method("SetFollowPath", &Ball::SetFollowPath);
    f.Method("SetCanUpdateTimeScale", &Ball::SetCanUpdateTimeScale);
    f.Method("FallDown", &Ball::FallDown);
}

}  // namespace rollworks
