// The game without a window or GL: fixed 1/60 s frames through the frame step, without
// drawing, as fast as they go (or, auto-playing at --speed 1, held to real time).
#pragma once

namespace rollworks {

struct Options;

// The process's exit code: 1 after printing why the content could not be loaded.
int RunHeadless(const Options& options);

}  // namespace rollworks
