// What differs between the desktop and the single-threaded browser build, behind calls that
// read the same on both.
#pragma once

namespace rollworks {

// The browser build runs on one thread (no shared memory, so any static host serves it).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasHelperThreads = false;
#else
inline constexpr bool kHasHelperThreads = true;
#endif

// Hands the heap's free pages back to the system where the C library can (glibc's malloc_trim);
// nothing elsewhere.
void ReturnFreeMemory();

}  // namespace rollworks
