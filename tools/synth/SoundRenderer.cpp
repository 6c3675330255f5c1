/*
 * Mixes a recipe down to one buffer of doubles and converts such buffers to 16-bit samples.
 * RenderSound sizes the buffer, lets MixLayer add the notes of each layer to it, fades the ends
 * and scales last. Scaling has to come after the fade, or a loud moment inside the fade would
 * leave the result below the peak.
 */
#include "SoundRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "NoteRenderer.h"

namespace rollworks::synth {
namespace {

// A different, fixed noise seed for every note, so repeated noise bursts do not sound alike.
std::uint32_t NoteSeed(unsigned recipeSeed, std::size_t layer, int repeat) {
    std::uint32_t h = recipeSeed * 2654435761u;
    // Adding 1 lets layer 0 and repeat 0 change the hash too. The unsigned products wrap by
    // design, and a result of 0 is replaced by 1.
    h ^= static_cast<std::uint32_t>(layer + 1) * 2246822519u;
    h ^= static_cast<std::uint32_t>(repeat + 1) * 3266489917u;
    h ^= h >> 15;
    return h ? h : 1;
}

void MixLayer(const SoundRecipe& recipe, std::size_t index, std::vector<double>& mix) {
    const Layer& layer = recipe.layers[index];
    const std::size_t total = mix.size();
    for (int repeat = 0; repeat < layer.repeat.count; ++repeat) {
        const double start = layer.start + repeat * layer.repeat.interval;
        // Starts only grow with each repeat, so none of the later ones can fit either.
        if (start >= recipe.length) break;
        NoteSettings note;
        note.length = layer.length > 0 ? layer.length : recipe.length - start;
        if (!layer.repeat.semitones.empty()) {
            const double semitones =
                layer.repeat.semitones[static_cast<std::size_t>(repeat) % layer.repeat.semitones.size()];
            // 12 semitones double the frequency, and -12 halve it.
            note.transpose = std::pow(2.0, semitones / 12);
        }
        // A falloff of 0.5 gives 1, 0.5, 0.25; a falloff of 0 still plays the first note, as
        // pow(0, 0) is 1.
        note.gain = std::pow(layer.repeat.falloff, repeat);
        note.seed = NoteSeed(recipe.seed, index, repeat);
        const std::vector<double> samples = RenderNote(layer, note, recipe.sampleRate);
        const auto offset = static_cast<std::size_t>(std::lround(start * recipe.sampleRate));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            std::size_t at = offset + i;
            // A loop is a circle: what runs past its end sounds again from its start.
            if (at >= total) {
                if (!recipe.loop) break;
                // Modulo rather than one subtraction, since a note may be longer than the loop:
                // with 100 samples, 250 lands on 50.
                at %= total;
            }
            mix[at] += samples[i];
        }
    }
}

void FadeEnds(double seconds, int sampleRate, std::vector<double>& mix) {
    // At most half the buffer, so the two fades never overlap.
    const auto count = std::min(mix.size() / 2, static_cast<std::size_t>(std::lround(seconds * sampleRate)));
    for (std::size_t i = 0; i < count; ++i) {
        // Half a cosine, from 0 at the outermost sample through 0.5 midway.
        const double level = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / count);
        mix[i] *= level;
        mix[mix.size() - 1 - i] *= level;
    }
}

}  // namespace

std::vector<double> RenderSound(const SoundRecipe& recipe) {
    std::vector<double> mix(
        std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(recipe.length * recipe.sampleRate))));
    for (std::size_t layer = 0; layer < recipe.layers.size(); ++layer) MixLayer(recipe, layer, mix);
    if (!recipe.loop) FadeEnds(recipe.fade, recipe.sampleRate, mix);
    double loudest = 0;
    for (double sample : mix) loudest = std::max(loudest, std::abs(sample));
    // A silent mix stays as it is; scaling would divide by zero.
    if (loudest > 0)
        for (double& sample : mix) sample *= recipe.peak / loudest;
    return mix;
}

std::vector<std::int16_t> ToPcm16(const std::vector<double>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0, 1.0) * 32767));
    return pcm;
}

}  // namespace rollworks::synth
