// A run that repeats itself: every source of chance the game draws from is seeded, the
// engine's generator and the game's own shuffles that otherwise read the clock.
#pragma once

#include <cstdint>

namespace rollworks {

// Before the scene loads: its creation hooks already draw.
void SeedRun(std::uint64_t seed);

}  // namespace rollworks
