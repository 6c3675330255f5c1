// Something laid out over each frame by the main thread and drawn over it by the drawer (the
// desktop's debug overlay).
#pragma once

#include <string_view>

namespace rollworks {

class Scene;

struct OverlayStats {
    float frameMilliseconds = 0;
    double submitMilliseconds = 0;
    int drawCalls = 0;
    // The GL renderer and how the picture is sampled, e.g. "llvmpipe, no MSAA (software renderer)".
    std::string_view rendering;
};

class FrameOverlay {
public:
    virtual ~FrameOverlay() = default;
    // Records this frame's figures and, while shown, lays the overlay out; true when there is
    // an overlay to draw over this frame (the frame step then waits for it to be drawn).
    virtual bool Draw(Scene* scene, const OverlayStats& stats) = 0;
};

}  // namespace rollworks
