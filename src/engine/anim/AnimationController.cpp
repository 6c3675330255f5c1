/*
 * Plays clips onto a node and its descendants. Play looks up the state's clip, rewinds and shows
 * the first pose; Advance then moves the time, fires the events it passes and applies the new pose
 * last. An event can call back into this controller, starting another state or destroying it in
 * the middle of a step. FireEvents detects that through playSerial_ and the destroyed flag, and
 * Advance then returns without touching the new state.
 */
#include "engine/anim/AnimationController.h"

#include <cmath>
#include <optional>

#include "engine/anim/AnimationClipLibrary.h"
#include "engine/core/Node.h"
#include "engine/core/Reflect.h"

namespace rollworks {

namespace {

// A looping clip advanced by a huge step (a stall) fires each event this many times at most.
constexpr int kMaxPassesPerStep = 8;

// Finds one reflected method of a component by name.
class MethodFinder : public Fields {
public:
    // Holds only a view of the name, so the text must outlive the finder. Passed to a component's
    // Reflect, it ignores fields and keeps the first method that matches.
    explicit MethodFinder(std::string_view name) : name_(name) {}
    void Field(std::string_view, const FieldRef&) override {}
    void Method(std::string_view name, const MethodRef& method) override {
        if (name == name_ && !found) found = method;
    }
    std::optional<MethodRef> found;

private:
    std::string_view name_;
};

// The event's argument in the type the method takes; the method's default when none is given.
PlainValue Converted(const PlainValue& argument, const PlainValue& parameter) {
    // An int 2 becomes 2.0 for a float parameter, and a float 2.9 is cut to 2 for an int one.
    // Other mismatches pass through unchanged.
    if (argument.index() == parameter.index() || std::holds_alternative<std::monostate>(parameter)) return argument;
    if (std::holds_alternative<std::monostate>(argument)) return parameter;
    if (const int* i = std::get_if<int>(&argument); i && std::holds_alternative<float>(parameter))
        return static_cast<float>(*i);
    if (const float* f = std::get_if<float>(&argument); f && std::holds_alternative<int>(parameter))
        return static_cast<int>(*f);
    return argument;
}

}  // namespace

void AnimationController::State::Reflect(Fields& f) {
    f("name", name);
    f("clip", clip);
}

void AnimationController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip) {
    codeClips_.emplace_back(std::move(name), std::move(clip));
}

std::shared_ptr<const AnimationClip> AnimationController::ClipOf(const std::string& state) {
    // States added in code come first and hide an authored state of the same name.
    for (const auto& [name, clip] : codeClips_)
        if (name == state) return clip;
    for (const State& s : states)
        if (s.name == state) return AnimationClipLibrary::Find(s.clip);
    return nullptr;
}

void AnimationController::Play(const std::string& state) {
    std::shared_ptr<const AnimationClip> clip = ClipOf(state);
    if (!clip) return;
    // Counted only once a clip is found, so an event that asks for an unknown state does not cut
    // the running step short. Replaying the current state counts as well.
    ++playSerial_;
    current_ = state;
    clip_ = std::move(clip);
    time_ = 0;
    finished_ = false;
    ApplyPose();
}

void AnimationController::Advance(float deltaSeconds) {
    if (!clip_ || finished_) return;
    // NaN needs its own test because std::max would return it here.
    const float rate = std::isnan(speed) ? 0 : std::max(speed, 0.0f);
    const float step = std::max(deltaSeconds, 0.0f) * rate;
    // Written as a negation so that a NaN step is refused as well.
    if (!(step > 0) || !std::isfinite(step)) return;
    const float length = clip_->length;
    const std::uint64_t serial = playSerial_;
    // A looping clip of length 0 takes the other branch and finishes at once; in the loop below,
    // `next` would never shrink.
    if (clip_->loop && length > 0) {
        float from = time_;
        float next = from + step;
        // Each turn finishes one pass. With length 2, time 1.5 and step 1, `next` is 2.5: events
        // in [1.5, 2) fire, then those in [0, 0.5), and the time ends at 0.5.
        for (int pass = 0; next >= length; ++pass) {
            if (pass == kMaxPassesPerStep) {
                // Drops the remaining whole passes but keeps the position within the loop: 12.25
                // left over at length 1 becomes 0.25.
                next = std::fmod(next, length);
                from = 0;
                break;
            }
            if (!FireEvents(from, length, false)) return;
            from = 0;
            next -= length;
        }
        time_ = next;
        if (!FireEvents(from, next, false)) return;
    } else {
        const float from = time_;
        const float next = from + step;
        if (next >= length) {
            // Time and flag are set before the events fire, so a method called at the end sees a
            // finished clip and may start another state. The end is included because no later step
            // will cover it.
            time_ = length;
            finished_ = true;
            if (!FireEvents(from, length, true)) return;
        } else {
            time_ = next;
            if (!FireEvents(from, next, false)) return;
        }
    }
    if (serial == playSerial_) ApplyPose();
}

bool AnimationController::FireEvents(float from, float to, bool includeEnd) {
    const std::uint64_t serial = playSerial_;
    const std::shared_ptr<const AnimationClip> clip = clip_;  // kept alive across the calls
    for (const AnimationClip::Event& event : clip->events) {
        if (event.time < from) continue;
        // An event exactly at `to` is left for the next step, which starts there; that way it
        // fires once. Breaking out relies on the events being sorted.
        if (event.time > to || (!includeEnd && event.time == to)) break;
        CallMethod(event);
        if (IsDestroyed() || serial != playSerial_) return false;
    }
    return true;
}

void AnimationController::CallMethod(const AnimationClip::Event& event) {
    // References are gathered first because a called method may change the node's component list;
    // one that has gone is skipped.
    std::vector<Ref<Component>> targets;
    for (const auto& component : node().components()) targets.emplace_back(component.get());
    for (const Ref<Component>& ref : targets) {
        Component* component = ref.get();
        if (!component) continue;
        MethodFinder finder(event.method);
        component->Reflect(finder);
        if (finder.found) finder.found->invoke(*component, Converted(event.argument, finder.found->parameter));
    }
}

void AnimationController::ApplyPose() {
    for (const AnimationClip::Curve& curve : clip_->curves) {
        // Paths are looked up on every call, so a curve whose node is absent is skipped and takes
        // effect once the node exists.
        Node* target = curve.path.empty() ? &node() : node().Find(curve.path);
        if (!target || target->IsDestroyed()) continue;
        const AnimationClip::Key key = AnimationClip::Sample(curve, time_);
        switch (curve.property) {
            case AnimationClip::Property::Position:
                target->SetLocalPosition(key.vector);
                break;
            case AnimationClip::Property::Rotation:
                target->SetLocalRotation(key.rotation);
                break;
            case AnimationClip::Property::Scale:
                target->SetLocalScale(key.vector);
                break;
            case AnimationClip::Property::Active:
                target->SetActive(key.active);
                break;
        }
    }
}

void AnimationController::OnEnable() {
    if (!defaultState.empty()) Play(defaultState);
}

void AnimationController::Reflect(Fields& f) {
    f("states", states);
    f("defaultState", defaultState);
    f("speed", speed);
    // Being reflected, Play can also be called by a clip's own event, with the state name as its
    // argument.
    f.Method("Play", &AnimationController::Play);
    f.Method("SetSpeed", &AnimationController::SetSpeed);
}

}  // namespace rollworks
