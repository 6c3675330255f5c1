// The game in a window on the desktop: the SDL window and its OpenGL context (SdlWindow,
// portrait 540 x 960 by default), a render thread (or, with ROLLWORKS_THREADS=1, drawing on the
// main thread), the frame step with the drivers the options ask for, and the desktop's loop
// around it: the window's events into the core's input, the debug overlay on F1, the pause
// hook on minimising and focus loss, the frame cap, and a clean shutdown that runs every
// disable hook.
#pragma once

#include <string>

#include "app/CommandLine.h"

namespace rollworks {

class WindowFrameHooks;

class WindowApp {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // Returns the process exit code: 0, or 1 after printing why the window, the context or the
    // content could not be set up. `hooks`, when given, drive the frames (see WindowFrameHooks).
    static int Run(const Options& options, WindowFrameHooks* hooks = nullptr);
};

}  // namespace rollworks
