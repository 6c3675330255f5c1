/*
 * Draws packets through a GL renderer and times each in two parts: drawing up to the swap, then
 * the swap with the fence's step. Draw uses the renderer and fence unchecked, so Start must have
 * succeeded. Stop may follow a failed Start or an earlier Stop.
 */
#include "app/GlFrameDrawer.h"

#include "app/GlApi.h"

#include <chrono>

#include "app/Screenshot.h"

namespace rollworks {
namespace {

double MillisecondsBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

bool GlFrameDrawer::Start(std::string& error) {
    if (!surface_.MakeCurrent(error)) return false;
    // Set before the renderer starts, so that Stop still cleans up when Init fails.
    current_ = true;
    renderer_.emplace(assetRoot_);
    if (!renderer_->Init(error, samples_)) return false;
    flushesInPieces_ = renderer_->flushesInPieces();
    fence_.emplace();
    return true;
}

void GlFrameDrawer::Draw(FramePacket& packet, FrameShown& shown) {
    const auto start = std::chrono::steady_clock::now();
    renderer_->ReleaseMeshes(packet.releasedMeshes);
    packet.releasedMeshes.clear();
    renderer_->Draw(packet);
    if (packet.overlay && drawOverlay_) drawOverlay_();
    if (!packet.screenshotPath.empty()) {
        // Captured before Present, since a swap leaves the back buffer undefined; the time counts
        // as drawing.
        glFinish();
        shown.screenshotError =
            Screenshot::Capture(packet.screenshotPath, packet.screenshotSize.x, packet.screenshotSize.y);
    }
    const auto swapStart = std::chrono::steady_clock::now();
    surface_.Present();
    fence_->AfterSwap();
    shown.drawMilliseconds = MillisecondsBetween(start, swapStart);
    shown.swapMilliseconds = MillisecondsBetween(swapStart, std::chrono::steady_clock::now());
    shown.drawCalls = renderer_->drawCalls();
    shown.meshTriangles = renderer_->meshTriangles();
}

void GlFrameDrawer::Stop() {
    if (!current_) return;
    // GL objects must go while their context is current.
    fence_.reset();
    renderer_.reset();
    surface_.ReleaseCurrent();
    current_ = false;
}

}  // namespace rollworks
