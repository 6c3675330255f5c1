// The auto-player's own random numbers (where a finger lands, how long it waits), kept apart
// from the game's generator so the player's choices never shift the game's draws. Seeded,
// and the same on every standard library.
#pragma once

#include <cstdint>

namespace rollworks {

class PlayerRandom {
public:
    explicit PlayerRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A float in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() >> 40) / 16777216.0f; }

private:
    std::uint64_t state_;
};

}  // namespace rollworks
