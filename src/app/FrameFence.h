// Keeps at most one finished frame waiting to be drawn: after each swap it waits until the
// frame before it is drawn. A driver that does not wait at the swap itself (a software renderer
// drawing into an off-screen window) would otherwise queue frame after frame, and their memory,
// whenever its drawing threads fall behind. Needs the window's context current.
#pragma once

#include "app/GlApi.h"

namespace rollworks {

class FrameFence {
public:
    FrameFence() = default;
    ~FrameFence();
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;

    // Right after a swap: waits for the previous frame, then marks this one.
    void AfterSwap();

private:
    GLsync previous_ = nullptr;
};

}  // namespace rollworks
