// Turns a recipe into samples: every note of every layer mixed into one buffer, the ends faded
// (or, for a loop, the notes wrapped round), then scaled so the loudest sample sits at the
// recipe's peak. The same recipe always renders the same samples.
#pragma once

#include <cstdint>
#include <vector>

#include "SoundRecipe.h"

namespace rollworks::synth {

// round(length × sampleRate) samples in [-peak, peak].
std::vector<double> RenderSound(const SoundRecipe& recipe);
std::vector<std::int16_t> ToPcm16(const std::vector<double>& samples);

}  // namespace rollworks::synth
