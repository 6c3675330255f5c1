// One running value animation: its timing (delay, duration, loops, easing, clock), what keeps
// it alive (its target, an optional owner) and how it reads and writes its value. Values are
// carried as four floats, enough for a float, a vector or a rotation.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace rollworks {

class Behaviour;

struct TweenState {
    // Timing.
    float duration = 0;  // seconds per round; units per second when speedBased
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // rounds in all; -1 without end
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    bool speedBased = false;

    // Lifetime.
    Ref<Object> target;  // the animation ends when it is destroyed
    Ref<Behaviour> owner;
    bool hasOwner = false;  // and when the owner is destroyed or its node deactivated
    std::function<void()> onComplete;

    // Value.
    glm::vec4 from{0};
    glm::vec4 to{0};
    bool fromSet = false;
    std::function<glm::vec4()> read;
    // Writes the value at eased progress e (0 at `from`, 1 at `to`).
    std::function<void(const TweenState&, float e)> write;
    // Called once when the animation starts, after its delay (a shake draws its offsets).
    std::function<void(TweenState&)> onStart;

    // Clock.
    std::uint64_t createdFrame = 0;
    float elapsed = 0;  // since the start, or since creation while the delay runs
    bool started = false;
    bool finished = false;

    bool Alive() const;
    // Advances by dt and writes the value; returns false once the animation is over.
    bool Advance(float dt);
    // Ends now, writing the final value and calling the completion callback if asked.
    void Finish(bool complete);

private:
    void Start();
    float Distance() const;
};

}  // namespace rollworks
