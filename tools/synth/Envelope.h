// The loudness of a note over its life, from its envelope settings.
#pragma once

#include "SoundRecipe.h"

namespace rollworks::synth {

// Level (0..1) at `time` seconds into a note of `length` seconds. The release is a half
// cosine that reaches exactly zero at the note's end, so notes never end on a step.
double EnvelopeLevel(const Envelope& envelope, double time, double length);

}  // namespace rollworks::synth
