// The auto-player's finger: gestures (a tap, a drag, a rest) turned into pointer presses,
// moves and releases, one stroke per frame at most, fed to the game through a scripted input
// source exactly as the window would feed a real finger.
#pragma once

#include <deque>
#include <glm/vec2.hpp>

#include "engine/core/Input.h"

namespace rollworks {

class Finger {
public:
    InputSource& source() { return input_; }

    // Nothing queued: the player may decide on the next gesture.
    bool Idle() const { return strokes_.empty(); }
    // Down and, one frame later, up at the same point.
    void Tap(glm::vec2 at);
    // Down at `from`, along the way in `moveFrames` steps, held `holdFrames` frames at `to`,
    // then up there.
    void Drag(glm::vec2 from, glm::vec2 to, int moveFrames, int holdFrames);
    // Leaves the screen alone for `seconds` of frame time.
    void Rest(float seconds);
    // Lifts a finger that is down, so no press stays held when the game changes under it.
    void LiftIfDown();

    // Sends this frame's stroke, once `realDelta` seconds of the coming frame are known.
    void Step(float realDelta);

private:
    struct Stroke {
        enum class Kind { Down, Move, Up, Wait } kind;
        glm::vec2 at{0, 0};
        float seconds = 0;  // Wait only
    };

    ScriptedInput input_;
    std::deque<Stroke> strokes_;
    float waited_ = 0;
    bool down_ = false;
    glm::vec2 last_{0, 0};
};

}  // namespace rollworks
