// A sound described as data: timed layers of oscillators, noise or plucked strings, each shaped
// by an envelope, an optional pitch sweep and a filter, mixed and scaled to a peak level.
// Recipes live in assets/sounds/<Cue>.json and are turned into WAV files at build time.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rollworks::synth {

enum class Source { Sine, Triangle, Square, Saw, Noise, Pluck, Fm };
enum class FilterType { None, Lowpass, Highpass, Bandpass };

// Attack rises linearly; decay falls exponentially towards the sustain level; the release
// fades the last seconds of the note to silence, so every note ends at zero.
struct Envelope {
    double attack = 0.002;
    double decay = 0.1;
    double sustain = 1;
    double release = 0.01;
};

// A resonant filter whose cutoff moves exponentially from `cutoff` to `cutoffEnd` over the note.
struct Filter {
    FilterType type = FilterType::None;
    double cutoff = 1000;
    double cutoffEnd = 1000;
    double q = 0.707;
};

// The note is played `count` times, `interval` seconds apart; repeat i is transposed by
// semitones[i % size] and its gain multiplied by falloff^i.
struct Repeat {
    int count = 1;
    double interval = 0.1;
    std::vector<double> semitones;
    double falloff = 1;
};

struct Layer {
    Source source = Source::Sine;
    double start = 0;   // seconds from the start of the sound
    double length = 0;  // seconds of one note; 0 lasts to the end of the sound
    double frequency = 440;
    double frequencyEnd = 440;  // pitch sweeps exponentially to here over the note
    double gain = 1;
    // Frequency modulation: the modulator runs at fmRatio × frequency; its depth (the phase
    // deviation in radians) moves from fmIndex to fmIndexEnd over the note.
    double fmRatio = 2;
    double fmIndex = 1;
    double fmIndexEnd = 1;
    double damping = 0.996;  // plucked string: loss per round trip, lower dies sooner
    Envelope envelope;
    Filter filter;
    Repeat repeat;
};

struct SoundRecipe {
    double length = 0.5;  // seconds
    int sampleRate = 44100;
    double peak = 0.8;    // the loudest sample, as a fraction of full scale
    double fade = 0.004;  // seconds faded in and out at the ends (not for loops)
    bool loop = false;    // notes running past the end wrap to the start: the loop joins seamlessly
    unsigned seed = 1;    // noise and plucks draw from this, so every render is the same
    std::vector<Layer> layers;
};

// Reads a recipe from JSON text. On a fault returns nothing and sets `error` to a message naming
// `name` (the file) and the field, e.g. "Merge.json: layers[1].envelope.attack: must be >= 0".
std::optional<SoundRecipe> ParseSoundRecipe(const std::string& text, const std::string& name, std::string& error);
std::optional<SoundRecipe> LoadSoundRecipe(const std::string& path, std::string& error);

}  // namespace rollworks::synth
