// What the GL drawer needs of the window it draws into: its context made current on the
// drawing thread and let go again, and the finished picture shown. The SDL window is one;
// a browser canvas's WebGL context is another.
#pragma once

#include <string>

namespace rollworks {

class GlSurface {
public:
    virtual ~GlSurface() = default;
    // Makes the context current on the calling thread; false with the reason.
    virtual bool MakeCurrent(std::string& error) = 0;
    // Lets the context go from the calling thread.
    virtual void ReleaseCurrent() = 0;
    // Shows the picture drawn since the last call.
    virtual void Present() = 0;
};

}  // namespace rollworks
