/*
 * Computes one note sample by sample. RenderNote carries the phases, the filter and the string's
 * delay line from one sample to the next, so samples have to be produced in order. Each pass works
 * out the pitch from the progress through the note, takes one value from the layer's source,
 * filters it if a filter is set, then applies the envelope and both gains. Noise and plucked
 * strings start from the note's seed.
 */
#include "NoteRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "Biquad.h"
#include "Envelope.h"
#include "NoiseSource.h"

namespace rollworks::synth {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Rounds off the jump of a saw or square wave over one sample on each side of it, which keeps
// the upper harmonics from folding back as audible whistles.
double PolyBlep(double phase, double step) {
    // Just after the wrap the result climbs from -1 to 0: phase 0.005 with step 0.01 gives t = 0.5
    // and -0.25.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    // Just before the wrap it climbs from 0 to 1, so a corrected saw reaches 0 from both sides of
    // its jump.
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

double Oscillator(Source source, double phase, double step) {
    switch (source) {
        case Source::Sine:
            return std::sin(kTau * phase);
        case Source::Triangle:
            return 1 - 4 * std::abs(phase - 0.5);
        case Source::Saw:
            return 2 * phase - 1 - PolyBlep(phase, step);
        case Source::Square: {
            // The square also falls at phase 0.5; shifting by half a period puts that edge at 0,
            // where PolyBlep expects it.
            const double half = std::fmod(phase + 0.5, 1.0);
            return (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, step) - PolyBlep(half, step);
        }
        default:
            return 0;
    }
}

// A plucked string: a burst of noise circulating in a delay line one period long, averaged
// on every round trip so the high partials die first.
class PluckedString {
public:
    PluckedString(double frequency, double damping, int sampleRate, std::uint32_t seed) : damping_(damping) {
        // 44100 / 440 gives a line of 100 samples. The minimum of 2 keeps the modulo in Next() off
        // zero: 8000 / 20000 would round to 0.
        const auto period = std::max<std::size_t>(2, static_cast<std::size_t>(std::lround(sampleRate / frequency)));
        NoiseSource noise(seed);
        line_.resize(period);
        for (double& sample : line_) sample = noise.Next();
    }
    double Next() {
        const std::size_t next = (index_ + 1) % line_.size();
        const double out = line_[index_];
        line_[index_] = damping_ * 0.5 * (line_[index_] + line_[next]);
        index_ = next;
        return out;
    }

private:
    std::vector<double> line_;
    std::size_t index_ = 0;
    double damping_;
};

}  // namespace

std::vector<double> RenderNote(const Layer& layer, const NoteSettings& note, int sampleRate) {
    const auto count = static_cast<std::size_t>(std::lround(note.length * sampleRate));
    std::vector<double> out(count);
    if (count == 0) return out;
    NoiseSource noise(note.seed);
    PluckedString string(layer.frequency * note.transpose, layer.damping, sampleRate, note.seed);
    Biquad filter(layer.filter.type, layer.filter.q, sampleRate);
    const double startHz = layer.frequency * note.transpose;
    // Sweeps are ratios, so transposing moves both ends: 440 to 880 is at 622 halfway, and an
    // octave up at 1245.
    const double sweep = layer.frequencyEnd / layer.frequency;
    const double cutoffSweep = layer.filter.cutoffEnd / layer.filter.cutoff;
    double phase = 0;
    double modulatorPhase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / sampleRate;
        const double progress = time / note.length;
        const double hz = startHz * std::pow(sweep, progress);
        // Capped at half a cycle per sample, which also keeps PolyBlep's two ranges from
        // overlapping.
        const double step = std::min(hz / sampleRate, 0.5);
        double sample = 0;
        switch (layer.source) {
            case Source::Noise:
                sample = noise.Next();
                break;
            case Source::Pluck:
                sample = string.Next();
                break;
            case Source::Fm: {
                const double index = layer.fmIndex + (layer.fmIndexEnd - layer.fmIndex) * progress;
                sample = std::sin(kTau * phase + index * std::sin(kTau * modulatorPhase));
                // One step can span several cycles when fmRatio is high, so the wrap needs fmod
                // rather than subtracting 1.
                modulatorPhase = std::fmod(modulatorPhase + layer.fmRatio * step, 1.0);
                break;
            }
            default:
                sample = Oscillator(layer.source, phase, step);
                break;
        }
        // Accumulating the phase keeps the wave continuous while the pitch sweeps.
        phase = std::fmod(phase + step, 1.0);
        if (layer.filter.type != FilterType::None) {
            filter.SetCutoff(layer.filter.cutoff * std::pow(cutoffSweep, progress));
            sample = filter.Process(sample);
        }
        out[i] = sample * EnvelopeLevel(layer.envelope, time, note.length) * layer.gain * note.gain;
    }
    return out;
}

}  // namespace rollworks::synth
