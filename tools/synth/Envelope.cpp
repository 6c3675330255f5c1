#include "Envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rollworks::synth {

double EnvelopeLevel(const Envelope& envelope, double time, double length) {
    if (time < 0 || time >= length) return 0;
    double level = 1;
    if (time < envelope.attack) {
        level = time / envelope.attack;
    } else {
        // Five time constants over `decay`: the level is within 1 % of the sustain by then.
        const double falling = std::exp(-5 * (time - envelope.attack) / envelope.decay);
        level = envelope.sustain + (1 - envelope.sustain) * falling;
    }
    const double release = std::min(envelope.release, length);
    const double left = length - time;
    if (release > 0 && left < release) level *= 0.5 - 0.5 * std::cos(std::numbers::pi * left / release);
    return level;
}

}  // namespace rollworks::synth
