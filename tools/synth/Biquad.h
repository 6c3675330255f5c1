// A second-order resonant filter (lowpass, highpass or bandpass) whose cutoff may change per
// sample, for filter sweeps.
#pragma once

#include "SoundRecipe.h"

namespace rollworks::synth {

class Biquad {
public:
    Biquad(FilterType type, double q, int sampleRate) : type_(type), q_(q), sampleRate_(sampleRate) {}

    void SetCutoff(double hz);
    double Process(double in);

private:
    FilterType type_;
    double q_;
    int sampleRate_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace rollworks::synth
