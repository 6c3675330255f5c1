/*
 * Filters a signal one sample at a time. SetCutoff turns the cutoff into coefficients and leaves
 * the remembered samples alone, so it may be called between any two Process calls during a sweep.
 * Before the first SetCutoff the coefficients pass the input through, and the type None does so
 * permanently.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rollworks::synth {

void Biquad::SetCutoff(double hz) {
    if (type_ == FilterType::None) return;
    // Kept below Nyquist: a cutoff at or above it makes the coefficients unstable.
    const double w = 2 * std::numbers::pi * std::min(hz, 0.45 * sampleRate_) / sampleRate_;
    const double cosw = std::cos(w);
    const double alpha = std::sin(w) / (2 * q_);
    const double a0 = 1 + alpha;
    switch (type_) {
        case FilterType::Lowpass:
            b0_ = (1 - cosw) / 2;
            b1_ = 1 - cosw;
            b2_ = (1 - cosw) / 2;
            break;
        case FilterType::Highpass:
            b0_ = (1 + cosw) / 2;
            b1_ = -(1 + cosw);
            b2_ = (1 + cosw) / 2;
            break;
        case FilterType::Bandpass:
            // Peak gain 1 at the centre, whatever the q.
            b0_ = alpha;
            b1_ = 0;
            b2_ = -alpha;
            break;
        case FilterType::None:
            break;
    }
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2 * cosw / a0;
    a2_ = (1 - alpha) / a0;
}

double Biquad::Process(double in) {
    if (type_ == FilterType::None) return in;
    const double out = b0_ * in + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older values move first; in the reverse order both slots would hold the newest sample.
    x2_ = x1_;
    x1_ = in;
    y2_ = y1_;
    y1_ = out;
    return out;
}

}  // namespace rollworks::synth
