/*
 * Starts a session from the options, then lets one frame step advance it with the same undrawn
 * tick until the step asks to end, and returns the step's result as the exit code.
 */
#include "app/HeadlessRun.h"

#include <unistd.h>

#include <iostream>

#include "app/CommandLine.h"
#include "app/FramePacer.h"
#include "app/FrameStep.h"
#include "app/GameSession.h"
#include "app/RunDrivers.h"
#include "app/StartClock.h"

namespace rollworks {

int RunHeadless(const Options& options) {
    GameSession session;
    std::string error;
    // Leaves before the drivers and the step exist, so Finish is not called for a session that
    // never started.
    if (!session.Start(options, error)) {
        std::cerr << "rollworks: " << error << "\n";
        return 1;
    }
    RunDrivers drivers(options, std::cout, std::cerr, isatty(STDOUT_FILENO) != 0);
    FrameStep step(session.loop(), nullptr, HeadlessRunSettings(options, MillisecondsSinceStart()));
    drivers.Attach(step);
    const bool realTime = options.autoplay && options.speed == Options::Speed::RealTime;
    FramePacer pacer;
    FrameTick tick;  // the window's default size
    tick.draw = false;
    // The test comes after the body, so even the shortest run gets one Advance.
    do {
        if (realTime) pacer.Wait(60);
    } while (step.Advance(tick));
    return step.Finish();
}

}  // namespace rollworks
