// What a run driven from outside the window (a benchmark) decides in it: each frame's game
// time and when the run ends. A hooked window runs its frames back to back, without the frame
// cap, with one frame in flight as always: a frame's picture is drawn while the next one's
// game step runs.
#pragma once

#include <cstddef>
#include <string>

namespace rollworks {

class FrameLoop;

// What one frame of a hooked window cost.
struct WindowFrameCost {
    double milliseconds = 0;        // from the end of the frame before it to its own end
    double workMilliseconds = 0;    // of it, the game's step, the draw lists and their hand-over
    double drawMilliseconds = 0;    // of the work, building the draw lists and handing them to GL
    double finishMilliseconds = 0;  // the swap and the wait for the picture before this one
    int drawCalls = 0;
    std::size_t meshTriangles = 0;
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
