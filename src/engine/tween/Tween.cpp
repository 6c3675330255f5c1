/*
 * Builds tween states: read fetches the target's current value, and write applies the value for
 * progress e. The ends are kept as vec4s, so vectors, quaternions and floats share one form. Each
 * factory fills in a state and passes it to Start, which hands it to the current TweenSystem. The
 * returned Tween refers to that state weakly, so its setters and Kill do nothing once the state is
 * gone.
 */
#include "engine/tween/Tween.h"
#include "engine/core/EulerAngles.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/PunchCurve.h"
#include "engine/tween/ShakeCurve.h"
#include "engine/tween/TweenSystem.h"

namespace rollworks {
namespace {

glm::vec4 Pack(glm::vec3 v) {
    return {v, 0};
}
glm::vec4 Pack(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
// glm's quaternion constructor takes w first, while Pack stores it last; the two must change
// together.
glm::quat Unpack(glm::vec4 v) {
    return {v.w, v.x, v.y, v.z};
}
// Exact at both ends: e = 0 gives `a` and e = 1 gives `b` to the last bit.
glm::vec3 Mix(glm::vec4 a, glm::vec4 b, float e) {
    return glm::vec3(a) * (1 - e) + glm::vec3(b) * e;
}

// A vector property of a node, by its accessors.
std::shared_ptr<TweenState> NodeVector(Node& node, std::function<glm::vec3(const Node&)> get,
                                       std::function<void(Node&, glm::vec3)> set, glm::vec3 to) {
    // Both lambdas dereference the target without a check, so whoever runs them must first know
    // that the node still exists.
    auto state = std::make_shared<TweenState>();
    Ref<Node> target(node);
    state->to = Pack(to);
    state->read = [target, get] { return Pack(get(*target)); };
    state->write = [target, set](const TweenState& s, float e) { set(*target, Mix(s.from, s.to, e)); };
    return state;
}

// The accessors come as functions so that the plain, punch and shake tweens of a property share
// them.
std::function<glm::vec3(const Node&)> LocalScale() {
    return [](const Node& n) { return n.localScale(); };
}
std::function<void(Node&, glm::vec3)> SetLocalScale() {
    return [](Node& n, glm::vec3 v) { n.SetLocalScale(v); };
}
std::function<glm::vec3(const Node&)> LocalPosition() {
    return [](const Node& n) { return n.localPosition(); };
}
std::function<void(Node&, glm::vec3)> SetLocalPosition() {
    return [](Node& n, glm::vec3 v) { n.SetLocalPosition(v); };
}

// Takes read from NodeVector but replaces its write. The curve is 0 at both ends, so e = 0 and e =
// 1 each write exactly `from`.
std::shared_ptr<TweenState> Punch(Node& node, std::function<glm::vec3(const Node&)> get,
                                  std::function<void(Node&, glm::vec3)> set, glm::vec3 punch, int vibrato,
                                  float elasticity) {
    auto state = NodeVector(node, get, set, punch);
    Ref<Node> target(node);
    const PunchCurve curve(vibrato, elasticity);
    // `to` holds the punch vector; the value swings around `from` and returns to it.
    state->write = [target, set, curve](const TweenState& s, float e) {
        set(*target, glm::vec3(s.from) + glm::vec3(s.to) * curve.At(e));
    };
    return state;
}

// The offsets are drawn in onStart, not here, so a tween that never starts uses no random numbers.
// onStart and write hold the same curve through a shared pointer, which is why the curve is filled
// in place. Until then it is empty and yields zero, so an early write from From sets just the
// start value.
std::shared_ptr<TweenState> Shake(Node& node, std::function<glm::vec3(const Node&)> get,
                                  std::function<void(Node&, glm::vec3)> set, glm::vec3 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    auto state = NodeVector(node, get, set, strength);
    Ref<Node> target(node);
    auto curve = std::make_shared<ShakeCurve>();
    state->onStart = [curve, strength, vibrato, randomness, fadeOut](TweenState&) {
        *curve = ShakeCurve(strength, vibrato, randomness, fadeOut);
    };
    state->write = [target, set, curve](const TweenState& s, float e) {
        set(*target, glm::vec3(s.from) + curve->At(e));
    };
    return state;
}

}  // namespace

// The state is with the system before the Tween is returned, so chained setters change a state
// that is already added. Without a current system the result is an empty Tween: its setters have
// no effect and IsActive is false.
Tween Tween::Start(std::shared_ptr<TweenState> state, Object& target, float duration) {
    state->target = Ref<Object>(target);
    state->duration = duration;
    if (TweenSystem* system = TweenSystem::Current()) {
        system->Add(state);
        return Tween(std::move(state));
    }
    return Tween();
}

Tween Tween::Move(Node& node, glm::vec3 to, float duration) {
    return Start(NodeVector(
                     node, [](const Node& n) { return n.worldPosition(); },
                     [](Node& n, glm::vec3 v) { n.SetWorldPosition(v); }, to),
                 node, duration);
}

Tween Tween::Rotate(Node& node, glm::vec3 eulerDegrees, float duration) {
    return Rotate(node, FromEulerDegrees(eulerDegrees), duration);
}

Tween Tween::Rotate(Node& node, glm::quat to, float duration) {
    auto state = std::make_shared<TweenState>();
    Ref<Node> target(node);
    // Slerp expects unit quaternions, so a caller's quaternion of another length is scaled first.
    state->to = Pack(glm::normalize(to));
    state->read = [target] { return Pack(target->worldRotation()); };
    // From e = 1 on, the target rotation is written as it is, so a curve that overshoots to 1.09
    // holds at the target instead of turning past it.
    state->write = [target](const TweenState& s, float e) {
        // glm's slerp takes the shorter way round.
        target->SetWorldRotation(e >= 1 ? Unpack(s.to) : glm::slerp(Unpack(s.from), Unpack(s.to), e));
    };
    return Start(std::move(state), node, duration);
}

Tween Tween::Scale(Node& node, glm::vec3 to, float duration) {
    return Start(NodeVector(node, LocalScale(), SetLocalScale(), to), node, duration);
}

Tween Tween::PunchScale(Node& node, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    return Start(Punch(node, LocalScale(), SetLocalScale(), punch, vibrato, elasticity), node, duration);
}

Tween Tween::PunchPosition(Node& node, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    return Start(Punch(node, LocalPosition(), SetLocalPosition(), punch, vibrato, elasticity), node, duration);
}

Tween Tween::ShakeScale(Node& node, glm::vec3 strength, float duration, int vibrato, float randomness, bool fadeOut) {
    return Start(Shake(node, LocalScale(), SetLocalScale(), strength, vibrato, randomness, fadeOut), node, duration);
}

Tween Tween::ShakePosition(Node& node, glm::vec3 strength, float duration, int vibrato, float randomness,
                           bool fadeOut) {
    return Start(Shake(node, LocalPosition(), SetLocalPosition(), strength, vibrato, randomness, fadeOut), node,
                 duration);
}

// Moves through the body's MovePosition rather than the node's setters, and the body itself is the
// state's target.
Tween Tween::MoveBody(RigidBody& body, glm::vec3 to, float duration) {
    auto state = std::make_shared<TweenState>();
    Ref<RigidBody> target(body);
    state->to = Pack(to);
    state->read = [target] { return Pack(target->position()); };
    state->write = [target](const TweenState& s, float e) { target->MovePosition(Mix(s.from, s.to, e)); };
    return Start(std::move(state), body, duration);
}

// `lifetime` is recorded as the state's target but passed to neither function, so get and set must
// capture what they need, and that must live as long as the tween runs.
Tween Tween::Float(Object& lifetime, std::function<float()> get, std::function<void(float)> set, float to,
                   float duration) {
    auto state = std::make_shared<TweenState>();
    state->to = {to, 0, 0, 0};
    state->read = [get = std::move(get)] { return glm::vec4(get(), 0, 0, 0); };
    // Only x is used: from 2 to 6, e = 0.25 gives 1.5 + 1.5 = 3.
    state->write = [set = std::move(set)](const TweenState& s, float e) { set(s.from.x * (1 - e) + s.to.x * e); };
    return Start(std::move(state), lifetime, duration);
}

Tween& Tween::SetEase(Ease ease) {
    if (auto state = state_.lock()) state->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Negative, infinite and NaN delays all become 0.
    if (auto state = state_.lock()) state->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto state = state_.lock()) {
        // Any negative count is stored as -1, and 0 becomes 1, so the stored count is never 0.
        state->loops = count < 0 ? -1 : std::max(1, count);
        state->loopType = type;
    }
    return *this;
}

// Writes the start value at once, so the target jumps to it during this call even when a delay is
// set. Alive is asked first because write uses the target.
Tween& Tween::From(glm::vec3 value) {
    if (auto state = state_.lock(); state && state->Alive()) {
        state->from = Pack(value);
        state->fromSet = true;
        state->write(*state, 0);
    }
    return *this;
}

// The number goes into x, the component that Float's write reads.
Tween& Tween::From(float value) {
    return From(glm::vec3(value, 0, 0));
}

Tween& Tween::SetRealTime(bool realTime) {
    if (auto state = state_.lock()) state->realTime = realTime;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (auto state = state_.lock()) state->speedBased = speedBased;
    return *this;
}

// Holds one callback; a second call replaces the first.
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto state = state_.lock()) state->onComplete = std::move(callback);
    return *this;
}

// hasOwner records that an owner was given, separately from the reference to it.
Tween& Tween::SetOwner(Behaviour& owner) {
    if (auto state = state_.lock()) {
        state->owner = Ref<Behaviour>(owner);
        state->hasOwner = true;
    }
    return *this;
}

// The locked pointer keeps the state alive until Finish returns, even if the other holders let go
// of it meanwhile.
void Tween::Kill(bool complete) {
    if (auto state = state_.lock()) state->Finish(complete);
}

bool Tween::IsActive() const {
    const auto state = state_.lock();
    return state && state->Alive();
}

void Tween::KillTweensOf(const Object& target, bool complete) {
    if (TweenSystem* system = TweenSystem::Current()) system->KillTweensOf(target, complete);
}

}  // namespace rollworks
