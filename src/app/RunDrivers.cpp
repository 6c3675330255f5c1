/*
 * Turns parsed options into the drivers that feed a frame step and the settings that step runs
 * with. The constructor builds just the drivers the options call for, and Attach lends them to the
 * step by reference, the auto-player before the presses. The two settings functions leave the
 * fields they do not set at their defaults.
 */
#include "app/RunDrivers.h"

#include "app/CommandLine.h"

namespace rollworks {
namespace {

// Frames a plain headless run steps unless --frames says otherwise.
constexpr long kDefaultHeadlessFrames = 600;

}  // namespace

RunDrivers::RunDrivers(const Options& options, std::ostream& out, std::ostream& err, bool progressBar) {
    if (options.autoplay) autoplay_.emplace(options, out, err, progressBar);
    if (!options.presses.empty()) presses_.emplace(options.presses, err);
}

void RunDrivers::Attach(FrameStep& step) {
    if (autoplay_) step.AddDriver(*autoplay_);
    if (presses_) step.AddDriver(*presses_);
}

FrameStepSettings DrawnRunSettings(const Options& options, bool hooked, double readyAt, std::string rendering) {
    FrameStepSettings settings;
    settings.fixedFrames =
        !options.screenshot.empty() || hooked || (options.autoplay && options.speed == Options::Speed::Max);
    settings.frames = options.frames;
    settings.screenshot = options.screenshot;
    settings.screenshotAt = options.screenshotAt;
    settings.frameReport = options.frameReport;
    settings.verbose = options.verbose;
    settings.readyAt = readyAt;
    settings.rendering = std::move(rendering);
    return settings;
}

FrameStepSettings HeadlessRunSettings(const Options& options, double readyAt) {
    FrameStepSettings settings;
    // Real time still steps whole 1/60 s frames, so both speeds play the same game.
    settings.fixedFrames = true;
    settings.verbose = options.verbose;
    settings.readyAt = readyAt;
    // With an auto-player a missing frame count stays missing, so the 600 is not applied.
    // Otherwise no count means 600 frames, which is 10 s of game time.
    settings.frames = options.autoplay ? options.frames : options.frames.value_or(kDefaultHeadlessFrames);
    return settings;
}

}  // namespace rollworks
