// Holds the window's frames to the game's target frame rate by sleeping until each frame's
// start time comes (never by spinning); with no target it returns at once.
#pragma once

#include <chrono>

namespace rollworks {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Sleeps until one frame at `framesPerSecond` has passed since the previous frame started.
    // A frame that ran late starts the schedule again from now, so no burst follows a stall.
    void Wait(int framesPerSecond);
    // The real seconds since the previous call, for the frame loop.
    float TakeDelta();

private:
    Clock::time_point next_{};
    Clock::time_point last_ = Clock::now();
};

}  // namespace rollworks
