// What a run driven from outside the window (a benchmark) decides in it: each frame's game
// time and when the run ends. A hooked window runs its frames back to back, without the frame
// cap, and finishes each frame's picture before it tells the hooks what the frame cost.
#pragma once

#include <cstddef>
#include <string>

namespace rollworks {

class FrameLoop;

// What one frame of a hooked window cost.
struct WindowFrameCost {
    double milliseconds = 0;        // its work (the game's step, drawing, handing the picture over)
                                    // until the picture was finished
    double drawMilliseconds = 0;    // of it, building the draw lists and handing them to GL
    double finishMilliseconds = 0;  // of it, the swap and the wait for the picture after the hand-over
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
