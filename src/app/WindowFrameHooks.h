// What a run driven from outside the window (a benchmark) decides in it: each frame's game
// time and when the run ends. A hooked window runs its frames back to back, without the frame
// cap, and finishes each frame's picture before it tells the hooks what the frame cost.
#pragma once

#include <string>

namespace rollworks {

class FrameLoop;

class WindowFrameHooks {
public:
    virtual ~WindowFrameHooks() = default;
    // After the game session has started, before its first frame; false (with `error`) ends
    // the run with exit code 1.
    virtual bool Started(FrameLoop& loop, std::string& error) = 0;
    // The game seconds the next frame advances.
    virtual float NextDelta(FrameLoop& loop) = 0;
    // After each frame: the milliseconds of its work (the game's step, drawing, handing the
    // picture over) until the picture was finished, and its draw calls. False ends the run.
    virtual bool Finished(FrameLoop& loop, double milliseconds, int drawCalls) = 0;
};

}  // namespace rollworks
