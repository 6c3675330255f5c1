// Work on independent items spread over a few threads: the build layouts are read and
// expanded one per thread. How many threads is the process's choice, made once at start: a
// handful on the desktop, only the calling thread where threads are not wanted (a browser
// page without shared memory).
#pragma once

#include <cstddef>
#include <functional>
#include <future>

namespace rollworks {

// The most threads side-by-side work uses, the calling one among them: past a few, more
// threads add start-up cost and a heap arena each, and the work is done no sooner.
inline constexpr std::size_t kMostSideBySideThreads = 4;

// The threads side-by-side work may use from now on, the calling one among them, capped at
// kMostSideBySideThreads; 1 runs everything on the calling thread. 0 goes back to the
// default: one per core up to the cap.
void SetSideBySideThreads(std::size_t threads);
std::size_t SideBySideThreads();

// Calls work(0) ... work(count - 1), each once, on up to SideBySideThreads() threads (this one
// among them), and returns when every call has.
void RunSideBySide(std::size_t count, const std::function<void(std::size_t)>& work);

// How to launch work meant to run beside the caller: on a thread of its own, or deferred to
// whoever waits for it when only the calling thread may run.
std::launch BesideLaunch();

}  // namespace rollworks
