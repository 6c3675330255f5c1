#include "app/HeadlessRun.h"

#include <unistd.h>

#include <iostream>
#include <optional>

#include "app/CommandLine.h"
#include "app/FramePacer.h"
#include "app/FrameStep.h"
#include "app/GameSession.h"
#include "app/StartClock.h"
#include "app/autoplay/AutoplaySession.h"

namespace rollworks {

namespace {
// Frames a plain headless run steps unless --frames says otherwise.
constexpr long kDefaultFrames = 600;
}  // namespace

int RunHeadless(const Options& options) {
    GameSession session;
    std::string error;
    if (!session.Start(options, error)) {
        std::cerr << "rollworks: " << error << "\n";
        return 1;
    }
    FrameStepSettings settings;
    // Real time still steps whole 1/60 s frames, so both speeds play the same game.
    settings.fixedFrames = true;
    settings.verbose = options.verbose;
    settings.readyAt = MillisecondsSinceStart();
    std::optional<AutoplaySession> autoplay;
    if (options.autoplay) {
        autoplay.emplace(options, std::cout, std::cerr, isatty(STDOUT_FILENO) != 0);
        settings.frames = options.frames;
    } else {
        settings.frames = options.frames.value_or(kDefaultFrames);
    }
    FrameStep step(session.loop(), nullptr, settings);
    if (autoplay) step.AddDriver(*autoplay);
    const bool realTime = autoplay && options.speed == Options::Speed::RealTime;
    FramePacer pacer;
    const FrameTick tick;  // the window's default size, not drawn
    do {
        if (realTime) pacer.Wait(60);
    } while (step.Advance({tick.realSeconds, tick.drawable, false}));
    return step.Finish();
}

}  // namespace rollworks
