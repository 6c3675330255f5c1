// What a run driven from outside the window (a benchmark) decides in it: each frame's game
// time and when the run ends. A hooked window runs its frames back to back, without the frame
// cap, with one frame in flight as always: a frame's picture is drawn on the render thread
// while the next one's game step runs on the main thread.
#pragma once

#include <cstddef>
#include <string>

namespace rollworks {

class FrameLoop;

// What one frame of a hooked window cost. The main thread's figures are of the frame just
// handed over; the render thread's (and the frame time) of the frame shown last, the one
// before it.
struct WindowFrameCost {
    double milliseconds = 0;        // from the picture before it being shown to its own
    double workMilliseconds = 0;    // the main thread's game step and draw lists
    double drawMilliseconds = 0;    // of the work, building the draw lists
    double finishMilliseconds = 0;  // the swap and the wait for the picture before this one
    int drawCalls = 0;
    std::size_t meshTriangles = 0;
    double renderMilliseconds = 0;  // the render thread's time for the frame
    double glMilliseconds = 0;      // of it, handing the draw calls to the GL driver
    double waitMilliseconds = 0;    // the main thread waiting to hand the frame over
};

class WindowFrameHooks {
public:
    virtual ~WindowFrameHooks() = default;
    // After the game session has started, before its first frame; false (with `error`) ends
    // the run with exit code 1.
    virtual bool Started(FrameLoop& loop, std::string& error) = 0;
    // The game seconds the next frame advances.
    virtual float NextDelta(FrameLoop& loop) = 0;
    // After each frame, with what it cost. False ends the run.
    virtual bool Finished(FrameLoop& loop, const WindowFrameCost& cost) = 0;
};

}  // namespace rollworks
