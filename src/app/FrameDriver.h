// Something that plays along with the window's frames instead of the person at it (the
// auto-player): its input source replaces the window's, and it sees every frame before and
// after the frame runs.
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
};

}  // namespace rollworks
