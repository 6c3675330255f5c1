// What the options ask of a run, for the frame step: the drivers that play instead of a
// person (the auto-player, whose finger takes the pointer's place, or the scheduled presses)
// and the step's settings. The desktop window, the headless run and a browser page all make
// their run from these, so the same options run the same game.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/FrameStep.h"
#include "app/ScheduledPresses.h"
#include "app/autoplay/AutoplaySession.h"

namespace rollworks {

struct Options;

class RunDrivers {
public:
    // `progressBar`: the auto-player draws a bar on `err` (when its lines go to a terminal).
    RunDrivers(const Options& options, std::ostream& out, std::ostream& err, bool progressBar);
    RunDrivers(const RunDrivers&) = delete;
    RunDrivers& operator=(const RunDrivers&) = delete;

    // Adds each driver to `step`; they must outlive it (declare the drivers first).
    void Attach(FrameStep& step);
    bool any() const { return autoplay_ || presses_; }

private:
    std::optional<AutoplaySession> autoplay_;
    std::optional<ScheduledPresses> presses_;
};

// A run that draws its frames (a window, a page): fixed 1/60 s frames for a screenshot, a
// benchmark's hooks (`hooked`) or an auto-player at full speed, real time otherwise; the frame
// count, the screenshot, the frame report and the start-up report as the options say.
// `readyAt` is when the content had loaded; `rendering` describes the renderer.
FrameStepSettings DrawnRunSettings(const Options& options, bool hooked, double readyAt, std::string rendering);

// A run without a picture: fixed 1/60 s frames, 600 of them unless the options or the
// auto-player say when to stop.
FrameStepSettings HeadlessRunSettings(const Options& options, double readyAt);

}  // namespace rollworks
