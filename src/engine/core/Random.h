// The game's one seedable random generator, so that a seeded run is reproducible on every
// standard library (the distributions are our own, not the library's).
#pragma once

#include <cstdint>

namespace rollworks {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value();
    static std::uint64_t NextBits();
};

}  // namespace rollworks
