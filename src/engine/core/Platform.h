// What differs between the desktop and the single-threaded browser build, behind calls that
// read the same on both.
#pragma once

#include <future>

namespace rollworks {

// The browser build runs on one thread (no shared memory, so any static host serves it).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasHelperThreads = false;
#else
inline constexpr bool kHasHelperThreads = true;
#endif

// How work meant for a helper thread starts: on a thread of its own, or where there are none,
// when its result is first asked for.
inline constexpr std::launch kHelperLaunch = kHasHelperThreads ? std::launch::async : std::launch::deferred;

// Hands the heap's free pages back to the system where the C library can (glibc's malloc_trim);
// nothing elsewhere.
void ReturnFreeMemory();

}  // namespace rollworks
