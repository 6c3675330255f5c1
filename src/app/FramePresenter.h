// Where a built frame goes to be drawn and shown: the render thread on the desktop, or the
// calling thread itself where threads are not wanted (a browser page calls the game once per
// animation frame and must get the picture before it returns). Both draw through the same
// FrameDrawer; the frame step sees only this interface. Every call is for the main thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "app/FramePacket.h"

namespace rollworks {

// What one frame cost on the drawing side, and when it was shown.
struct FrameShown {
    long frame = 0;                 // the packet's frame number; 0 before the first is shown
    double drawMilliseconds = 0;    // handing the frame's draw calls to the GL driver
    double swapMilliseconds = 0;    // the swap and the wait for the picture before this one
    double renderMilliseconds = 0;  // all of the frame on the drawing side
    int drawCalls = 0;
    std::size_t meshTriangles = 0;
    std::chrono::steady_clock::time_point shownAt{};
    std::string screenshotError;  // when a screenshot was asked for and could not be saved
};

// The drawing work, on whichever thread draws.
class FrameDrawer {
public:
    virtual ~FrameDrawer() = default;
    // Before the first frame (takes the GL context); false with the reason ends the drawing.
    virtual bool Start(std::string& error) = 0;
    // Draws and shows one frame; `shown` arrives reset to the packet's frame number.
    virtual void Draw(FramePacket& packet, FrameShown& shown) = 0;
    // After the last frame, a failed Start or a failure while drawing (lets the context go).
    virtual void Stop() = 0;
};

// Starts `drawer` on the calling thread; false with the reason (a throw is a failed start).
bool StartDrawer(FrameDrawer& drawer, std::string& why);
// Draws `packet` on the calling thread into a fresh `shown`, timed; empty, or what failed.
std::string DrawFrame(FrameDrawer& drawer, FramePacket& packet, FrameShown& shown);

class FramePresenter {
public:
    virtual ~FramePresenter() = default;
    // Starts `drawer`; false with the reason when it did not.
    virtual bool Start(FrameDrawer& drawer, std::string& error) = 0;
    // The packet to fill next: never one being drawn.
    virtual FramePacket& packet() = 0;
    // Hands packet() over to be drawn. False when drawing failed (see error()) or is not running.
    virtual bool Submit() = 0;
    // Returns once the frame handed over last is drawn (or drawing has failed).
    virtual void WaitUntilIdle() = 0;
    // Runs `task` where the GL context is current, between frames, and waits for it; false
    // when drawing is not running.
    virtual bool RunAndWait(const std::function<void()>& task) = 0;
    // Draws the frame handed over last and stops the drawer.
    virtual void Stop() = 0;

    // The frame shown last.
    virtual FrameShown lastShown() const = 0;
    virtual bool failed() const = 0;
    virtual std::string error() const = 0;
};

}  // namespace rollworks
