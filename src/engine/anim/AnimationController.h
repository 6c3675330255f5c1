// Plays named states, each a clip, on the node it sits on and the nodes below it. Play(state)
// starts a state from its beginning; the playback speed scales game time (0 holds the pose and
// fires nothing; negative speeds count as 0). Events fire once each as playback passes them:
// at the start of the span a frame covers, not at its end, so an event at time 0 fires with the
// first advancing frame and one at the end of a held clip fires when the clip reaches its end.
// An event calls the reflected method of that name on every component of this node that has
// one (the KEYFRAME_ methods). Non-looping clips hold their last pose; looping clips fire their
// events once per pass (an event at the very end of a looping clip counts as its start).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"

namespace rollworks {

class AnimationController : public Behaviour {
public:
    struct State {
        std::string name;
        std::string clip;  // a name of the clip library
        void Reflect(Fields& f);
    };

    std::vector<State> states;
    std::string defaultState;  // played whenever the controller is enabled; empty: none
    float speed = 1;

    // Adds a state whose clip is made in code.
    void AddState(std::string name, std::shared_ptr<const AnimationClip> clip);
    // Starts `state` from its beginning and shows its first pose; an unknown state changes
    // nothing.
    void Play(const std::string& state);
    void SetSpeed(float value) { speed = value; }

    const std::string& currentState() const { return current_; }
    // Seconds into the current clip.
    float time() const { return time_; }
    // A non-looping clip has reached its end.
    bool IsFinished() const { return finished_; }

    // Moves playback on by `deltaSeconds` x speed; run once per frame by the animation system.
    void Advance(float deltaSeconds);

    void OnEnable() override;
    void Reflect(Fields& f) override;

private:
    std::shared_ptr<const AnimationClip> ClipOf(const std::string& state);
    // Fires the events with times in [from, to), or [from, to] when `includeEnd`; false when an
    // event started another state or destroyed this controller.
    bool FireEvents(float from, float to, bool includeEnd);
    void CallMethod(const AnimationClip::Event& event);
    void ApplyPose();

    std::vector<std::pair<std::string, std::shared_ptr<const AnimationClip>>> codeClips_;
    std::string current_;
    std::shared_ptr<const AnimationClip> clip_;
    float time_ = 0;
    bool finished_ = false;
    std::uint64_t playSerial_ = 0;  // changes on every Play, so events can tell
};

}  // namespace rollworks
