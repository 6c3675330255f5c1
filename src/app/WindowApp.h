// The game in a window: SDL2 window and OpenGL context (portrait 540 x 960 by default,
// resizable, high-DPI aware), input into the core, the frame cap, the pause hook on
// minimising and focus loss, the debug overlay on F1, screenshots, and a clean shutdown that
// runs every disable hook.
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
