// How game code starts value animations: a factory per kind returns a handle whose setters
// chain, e.g.
//
//     Tween::Scale(visual, {1, 1, 1}, 0.5f).SetEase(Ease::InOutSine).OnComplete([this] { ... });
//
// Animations run in the current TweenSystem (without one they do nothing) and default to
// out-quad easing, one round, no delay and scaled time. A handle is weak: it may outlive its
// animation, and every call on a finished one does nothing.
#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenState.h"

namespace rollworks {

class Node;
class RigidBody;

class Tween {
public:
    Tween() = default;

    // The node's world position.
    static Tween Move(Node& node, glm::vec3 to, float duration);
    // The node's world rotation, the shortest way, to Euler angles in degrees (applied Z, X, Y
    // as Node::SetWorldEulerAngles does) or to a rotation.
    static Tween Rotate(Node& node, glm::vec3 eulerDegrees, float duration);
    static Tween Rotate(Node& node, glm::quat to, float duration);
    // The node's local scale.
    static Tween Scale(Node& node, glm::vec3 to, float duration);
    // Swings the local scale (or local position) around its value at the start and back to it.
    static Tween PunchScale(Node& node, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween PunchPosition(Node& node, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    // Shakes the local scale (or local position) around its value at the start and back to it.
    static Tween ShakeScale(Node& node, glm::vec3 strength, float duration, int vibrato = 10, float randomness = 90,
                            bool fadeOut = true);
    static Tween ShakePosition(Node& node, glm::vec3 strength, float duration, int vibrato = 10, float randomness = 90,
                               bool fadeOut = true);
    // A body's position through RigidBody::MovePosition, so a kinematic body pushes what is in
    // its way. With SetSpeedBased the duration is a speed and the time follows from the distance.
    static Tween MoveBody(RigidBody& body, glm::vec3 to, float duration);
    // Any float through a getter and a setter (a lens size, a field of view); it ends when
    // `lifetime` is destroyed.
    static Tween Float(Object& lifetime, std::function<float()> get, std::function<void(float)> set, float to,
                       float duration);

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Rounds in all (-1: without end), each from the start again or back the way it came.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Starts from this value, set at once, instead of the value when the animation starts.
    Tween& From(glm::vec3 value);
    Tween& From(float value);
    // Runs on real time, so it keeps going while the global time scale is 0.
    Tween& SetRealTime(bool realTime = true);
    // Reads the duration as units per second.
    Tween& SetSpeedBased(bool speedBased = true);
    Tween& OnComplete(std::function<void()> callback);
    // Also ends, untouched, when `owner` is destroyed or its node deactivated.
    Tween& SetOwner(Behaviour& owner);

    // Ends it now; with `complete`, at its final value and with its callback.
    void Kill(bool complete = false);
    bool IsActive() const;

    // Ends every animation of a node, body or other target.
    static void KillTweensOf(const Object& target, bool complete = false);

private:
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}
    static Tween Start(std::shared_ptr<TweenState> state, Object& target, float duration);

    std::weak_ptr<TweenState> state_;
};

}  // namespace rollworks
