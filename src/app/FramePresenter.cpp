/*
 * Runs a drawer's start and draw steps on the calling thread and turns standard exceptions into
 * returned text, so callers handle one kind of failure.
 */
#include "app/FramePresenter.h"

#include <exception>

namespace rollworks {

bool StartDrawer(FrameDrawer& drawer, std::string& why) {
    bool ready = false;
    try {
        ready = drawer.Start(why);
    } catch (const std::exception& e) {
        why = std::string("the renderer did not start: ") + e.what();
    }
    // A drawer may refuse without giving a reason; the caller still gets one.
    if (!ready && why.empty()) why = "the renderer did not start";
    return ready;
}

std::string DrawFrame(FrameDrawer& drawer, FramePacket& packet, FrameShown& shown) {
    shown = FrameShown{};
    shown.frame = packet.frame;
    const auto start = std::chrono::steady_clock::now();
    std::string failure;
    try {
        drawer.Draw(packet, shown);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // Taken after the catch, so a failed draw is timed too.
    shown.shownAt = std::chrono::steady_clock::now();
    shown.renderMilliseconds = std::chrono::duration<double, std::milli>(shown.shownAt - start).count();
    return failure;
}

}  // namespace rollworks
