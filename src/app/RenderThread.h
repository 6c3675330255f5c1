// The thread that draws: the main thread fills one frame packet while the render thread draws
// and shows the other, so the game's step and draw lists of one frame run while the frame
// before it is drawn. Two packets, swapped, at most one frame in flight: handing a packet over
// waits until the frame before it is drawn. The thread sleeps while it has nothing to draw.
// While it runs it listens to the mesh library: a mesh that leaves it waits for the frame
// being drawn before it is freed, and its GPU copies go with the next frame. Every call is for the main thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "app/FramePresenter.h"

namespace rollworks {

class RenderThread : public FramePresenter {
public:
    RenderThread() = default;
    ~RenderThread() override;
    RenderThread(const RenderThread&) = delete;
    RenderThread& operator=(const RenderThread&) = delete;

    // Starts the thread and waits for `drawer` to start on it. False with the reason when it
    // did not (the thread has ended by then).
    bool Start(FrameDrawer& drawer, std::string& error) override;
    // The packet to fill next: never the one being drawn.
    FramePacket& packet() override { return packets_[filling_]; }
    // Hands packet() over once the frame before it is drawn. False when the render thread
    // failed (see error()) or is not running.
    bool Submit() override;
    // Returns once the frame handed over last is drawn (or the thread has failed).
    void WaitUntilIdle() override;
    // Runs `task` on the render thread between frames and waits for it; false when the thread
    // is not running.
    bool RunAndWait(const std::function<void()>& task) override;
    // Draws the frame handed over last, stops the drawer and ends the thread.
    void Stop() override;

    // The frame shown last.
    FrameShown lastShown() const override;
    bool failed() const override;
    std::string error() const override;

private:
    void Run(FrameDrawer& drawer);
    // The mesh's GPU copy goes with the next packet handed over.
    void ReleaseMesh(std::uint64_t meshId);
    // Marks the thread failed with the reason; with the lock held.
    void Fail(std::string why);

    FramePacket packets_[2];
    int filling_ = 0;  // main thread only

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    // Guarded by mutex_.
    bool started_ = false, running_ = false, stopping_ = false, failed_ = false;
    bool inFlight_ = false;
    int inFlightIndex_ = 0;
    const std::function<void()>* task_ = nullptr;
    FrameShown lastShown_;
    std::string error_;

    std::thread thread_;
    int meshListener_ = 0;  // the mesh library's removal listener while running
};

}  // namespace rollworks
