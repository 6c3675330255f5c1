// Which threads the game runs beside its main one: a render thread and a few helpers for
// side-by-side work on the desktop. ROLLWORKS_THREADS=1 runs everything on the main thread,
// as a browser page without shared memory must (and so checks that path on the desktop);
// ROLLWORKS_THREADS=N caps side-by-side work at N threads.
#pragma once

#include <cstddef>

namespace rollworks {

struct ThreadChoice {
    bool renderThread = true;
    std::size_t sideBySideThreads = 0;  // 0: the default (see SideBySide.h)

    // `value`: the environment variable's text, or null.
    static ThreadChoice FromText(const char* value);
    static ThreadChoice FromEnvironment();
    // Makes the side-by-side work use this choice from now on.
    void Apply() const;
};

}  // namespace rollworks
