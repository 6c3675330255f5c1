// The drawing work in the window: it takes the surface's GL context, starts the renderer (a
// shader that does not build ends the start with the reason), and for each frame lets go of
// released meshes, draws the packet, an overlay over it, saves a screenshot when
// asked, shows the picture and keeps one frame in flight (FrameFence). Stopping frees every
// GL object and lets the context go, on every way out.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "app/FrameFence.h"
#include "app/FramePresenter.h"
#include "app/GlRenderer.h"
#include "app/GlSurface.h"

namespace rollworks {

class GlFrameDrawer : public FrameDrawer {
public:
    // `drawOverlay`, when given, draws the overlay laid out for a packet that has one, over
    // the frame (the desktop's debug overlay); the drawer itself knows no overlay.
    GlFrameDrawer(GlSurface& surface, std::string assetRoot, int samples, std::function<void()> drawOverlay = {})
        : surface_(surface),
          assetRoot_(std::move(assetRoot)),
          samples_(samples),
          drawOverlay_(std::move(drawOverlay)) {}

    bool Start(std::string& error) override;
    void Draw(FramePacket& packet, FrameShown& shown) override;
    void Stop() override;

    // Whether the renderer hands its frames over in pieces; known once started.
    bool flushesInPieces() const { return flushesInPieces_.load(); }

private:
    GlSurface& surface_;
    std::string assetRoot_;
    int samples_;
    std::function<void()> drawOverlay_;
    bool current_ = false;
    std::optional<GlRenderer> renderer_;
    std::optional<FrameFence> fence_;
    std::atomic<bool> flushesInPieces_{false};
};

}  // namespace rollworks
