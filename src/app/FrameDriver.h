// Something that plays along with the frames instead of the person at the game (the
// auto-player, scheduled presses): its input source replaces the window's, and it sees every
// frame before and after the frame runs (see FrameStep).
#pragma once

namespace rollworks {

class FrameLoop;
class InputSource;

class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    virtual InputSource& source() = 0;
    virtual void BeforeFrame(FrameLoop& loop, float realDelta) = 0;
    // False when the run is over.
    virtual bool AfterFrame(FrameLoop& loop) = 0;
    // Once, when the run ends: the driver's own end (a summary, a report); the process's exit
    // code, 1 when something it was asked for failed.
    virtual int Finish() { return 0; }
};

}  // namespace rollworks
