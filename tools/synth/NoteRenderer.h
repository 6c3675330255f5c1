// One note of a layer: the source (oscillator, noise, plucked string or FM pair) at its
// swept pitch, through the layer's filter, shaped by its envelope and scaled by its gain.
#pragma once

#include <cstdint>
#include <vector>

#include "SoundRecipe.h"

namespace rollworks::synth {

struct NoteSettings {
    double length = 0;     // seconds
    double transpose = 1;  // frequency factor of this repeat
    double gain = 1;       // on top of the layer's gain
    std::uint32_t seed = 1;
};

std::vector<double> RenderNote(const Layer& layer, const NoteSettings& note, int sampleRate);

}  // namespace rollworks::synth
