/*
 * Gives both generators the same seed, so one number selects both sequences.
 */
#include "app/SeededRun.h"

#include "engine/core/Random.h"
#include "game/flow/AlignSetPieces.h"

namespace rollworks {

void SeedRun(std::uint64_t seed) {
    Random::Seed(seed);
    AlignSetPieces::SeedShuffle(seed);
}

}  // namespace rollworks
