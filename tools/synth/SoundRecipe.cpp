/*
 * Turns JSON text into a checked SoundRecipe. ParseSoundRecipe reads the root object and hands
 * each nested object to a Read function, which wraps it in an ObjectReader of its own. All the
 * readers share one error string, and its being empty is what "ok" means: once a fault is written,
 * the remaining reads do nothing and the message travels up unchanged. Fields absent from the JSON
 * keep the defaults of the structs, except where an end value follows its start value.
 */
#include "SoundRecipe.h"

#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <utility>

namespace rollworks::synth {
namespace {

using nlohmann::json;

// Walks one JSON object, reading fields by name and remembering where it is, so the first
// fault is reported with the full field path. Unknown keys are faults too: a misspelt field
// would otherwise be silently ignored and the sound would quietly differ.
class ObjectReader {
public:
    // Keeps references to the object and the error string, so both must outlive the reader. The
    // path is its own copy.
    ObjectReader(const json& object, std::string path, std::string& error)
        : object_(object), path_(std::move(path)), error_(error) {}

    bool ok() const { return error_.empty(); }

    // Has to come before the field reads, and callers stop when it returns false. It is false
    // after an earlier fault too, even if this value is an object.
    bool IsObject() {
        if (!object_.is_object()) Fail(path_, "must be an object");
        return ok();
    }

    void Keys(std::initializer_list<std::string_view> known) {
        if (!ok()) return;
        for (const auto& item : object_.items()) {
            bool found = false;
            for (std::string_view key : known) found = found || key == item.key();
            if (!found) return Fail(Field(item.key()), "is not a known field");
        }
    }

    // Both bounds are inclusive. The value is written only after every check has passed, so an
    // absent or faulty field leaves the caller's default in place.
    void Number(std::string_view key, double& value, double min, double max) {
        if (!ok() || !object_.contains(key)) return;
        const json& item = object_.at(key);
        if (!item.is_number()) return Fail(Field(key), "must be a number");
        const double read = item.get<double>();
        if (read < min || read > max) {
            std::ostringstream range;
            range << "must be within " << min << " and " << max;
            return Fail(Field(key), range.str());
        }
        value = read;
    }

    void Integer(std::string_view key, int& value, int min, int max) {
        if (!ok() || !object_.contains(key)) return;
        const json& item = object_.at(key);
        // The test is made in long long, before narrowing, so 5000000000 is refused rather than
        // cut down to an int. A value written as 3.0 counts as floating point and is refused as
        // well.
        if (!item.is_number_integer() || item.get<long long>() < min || item.get<long long>() > max) {
            std::ostringstream range;
            range << "must be a whole number within " << min << " and " << max;
            return Fail(Field(key), range.str());
        }
        value = static_cast<int>(item.get<long long>());
    }

    void Unsigned(std::string_view key, unsigned& value) {
        if (!ok() || !object_.contains(key)) return;
        const json& item = object_.at(key);
        // The JSON library stores a parsed whole number as unsigned only when it has no minus
        // sign, so -1 fails here instead of wrapping to a huge seed.
        if (!item.is_number_unsigned() || item.get<unsigned long long>() > 0xffffffffull)
            return Fail(Field(key), "must be a whole number within 0 and 4294967295");
        value = static_cast<unsigned>(item.get<unsigned long long>());
    }

    void Boolean(std::string_view key, bool& value) {
        if (!ok() || !object_.contains(key)) return;
        const json& item = object_.at(key);
        if (!item.is_boolean()) return Fail(Field(key), "must be true or false");
        value = item.get<bool>();
    }

    template <class Enum>
    void Choice(std::string_view key, Enum& value, std::initializer_list<std::pair<std::string_view, Enum>> names) {
        if (!ok() || !object_.contains(key)) return;
        const json& item = object_.at(key);
        std::string allowed;
        // The list of allowed names is gathered while searching, so it is complete only when
        // nothing matched, which is just when the message needs it. A value that is not a string
        // matches nothing and ends in the same message.
        for (const auto& [name, choice] : names) {
            if (item.is_string() && item.get<std::string>() == name) {
                value = choice;
                return;
            }
            allowed += (allowed.empty() ? "" : ", ") + std::string(name);
        }
        Fail(Field(key), "must be one of " + allowed);
    }

    // Nested object or list, or nullptr when absent (or after a fault).
    const json* Child(std::string_view key, bool list) {
        if (!ok() || !object_.contains(key)) return nullptr;
        const json& item = object_.at(key);
        if (list && !item.is_array()) Fail(Field(key), "must be a list");
        if (!list && !item.is_object()) Fail(Field(key), "must be an object");
        // A wrong type has just set the error, so it too becomes nullptr and callers need a single
        // test. An empty list still gives a valid pointer.
        return ok() ? &item : nullptr;
    }

    // At the root the path is empty and the key stands alone, as in "fade"; deeper down the parts
    // join to "layers[1].envelope.attack".
    std::string Field(std::string_view key) const {
        return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }
    void Fail(const std::string& field, const std::string& what) {
        // Only the first fault is kept. The root has no field name, so its message goes without
        // the colon.
        if (ok()) error_ = field.empty() ? what : field + ": " + what;
    }

private:
    const json& object_;
    std::string path_;
    std::string& error_;
};

// Bounds the buffer as well: 60 seconds at the highest accepted rate of 192000 is 11520000
// samples.
constexpr double kMaxSeconds = 60;
constexpr double kMaxFrequency = 20000;

void ReadEnvelope(const json& object, const std::string& path, Envelope& envelope, std::string& error) {
    ObjectReader r(object, path, error);
    if (!r.IsObject()) return;
    r.Keys({"attack", "decay", "sustain", "release"});
    r.Number("attack", envelope.attack, 0, kMaxSeconds);
    r.Number("decay", envelope.decay, 0.0001, kMaxSeconds);
    r.Number("sustain", envelope.sustain, 0, 1);
    r.Number("release", envelope.release, 0, kMaxSeconds);
}

void ReadFilter(const json& object, const std::string& path, Filter& filter, std::string& error) {
    ObjectReader r(object, path, error);
    if (!r.IsObject()) return;
    r.Keys({"type", "cutoff", "cutoffEnd", "q"});
    // A filter object without a type is a lowpass. Leaving out the whole object is the way to have
    // no filter, since "none" is not an accepted name.
    filter.type = FilterType::Lowpass;
    r.Choice(
        "type", filter.type,
        {{"lowpass", FilterType::Lowpass}, {"highpass", FilterType::Highpass}, {"bandpass", FilterType::Bandpass}});
    r.Number("cutoff", filter.cutoff, 10, kMaxFrequency);
    // Must sit between the two reads: with only "cutoff": 3000 given, the end becomes 3000 and the
    // filter holds still instead of sweeping to the default 1000.
    filter.cutoffEnd = filter.cutoff;
    r.Number("cutoffEnd", filter.cutoffEnd, 10, kMaxFrequency);
    r.Number("q", filter.q, 0.1, 30);
}

void ReadRepeat(const json& object, const std::string& path, Repeat& repeat, std::string& error) {
    ObjectReader r(object, path, error);
    if (!r.IsObject()) return;
    r.Keys({"count", "interval", "semitones", "falloff"});
    r.Integer("count", repeat.count, 1, 256);
    r.Number("interval", repeat.interval, 0.001, kMaxSeconds);
    r.Number("falloff", repeat.falloff, 0, 1);
    if (const json* steps = r.Child("semitones", true)) {
        // Stops at the first bad entry, which is reported by its index, as in "semitones[2]". An
        // empty list is accepted and leaves the notes untransposed.
        for (std::size_t i = 0; i < steps->size() && r.ok(); ++i) {
            const json& step = (*steps)[i];
            if (!step.is_number() || step.get<double>() < -48 || step.get<double>() > 48)
                r.Fail(r.Field("semitones") + "[" + std::to_string(i) + "]", "must be a number within -48 and 48");
            else
                repeat.semitones.push_back(step.get<double>());
        }
    }
}

void ReadLayer(const json& object, const std::string& path, Layer& layer, std::string& error) {
    ObjectReader r(object, path, error);
    if (!r.IsObject()) return;
    r.Keys({"source", "start", "length", "frequency", "frequencyEnd", "gain", "fmRatio", "fmIndex", "fmIndexEnd",
            "damping", "envelope", "filter", "repeat"});
    // Choice passes over an absent key silently, so a required field needs this check of its own.
    if (r.ok() && !object.contains("source")) r.Fail(r.Field("source"), "is missing");
    r.Choice("source", layer.source,
             {{"sine", Source::Sine},
              {"triangle", Source::Triangle},
              {"square", Source::Square},
              {"saw", Source::Saw},
              {"noise", Source::Noise},
              {"pluck", Source::Pluck},
              {"fm", Source::Fm}});
    r.Number("start", layer.start, 0, kMaxSeconds);
    r.Number("length", layer.length, 0, kMaxSeconds);
    r.Number("frequency", layer.frequency, 1, kMaxFrequency);
    // As with the filter's cutoff, the end follows the start unless given: "frequency": 880 alone
    // stays at 880 rather than gliding to 440. fmIndexEnd below works the same way.
    layer.frequencyEnd = layer.frequency;
    r.Number("frequencyEnd", layer.frequencyEnd, 1, kMaxFrequency);
    r.Number("gain", layer.gain, 0, 10);
    r.Number("fmRatio", layer.fmRatio, 0, 32);
    r.Number("fmIndex", layer.fmIndex, 0, 100);
    layer.fmIndexEnd = layer.fmIndex;
    r.Number("fmIndexEnd", layer.fmIndexEnd, 0, 100);
    r.Number("damping", layer.damping, 0.5, 1);
    // A fault inside a nested object lands in the shared error string, so the next Child call
    // returns nullptr and the later parts are skipped.
    if (const json* envelope = r.Child("envelope", false))
        ReadEnvelope(*envelope, r.Field("envelope"), layer.envelope, error);
    if (const json* filter = r.Child("filter", false)) ReadFilter(*filter, r.Field("filter"), layer.filter, error);
    if (const json* repeat = r.Child("repeat", false)) ReadRepeat(*repeat, r.Field("repeat"), layer.repeat, error);
}

}  // namespace

std::optional<SoundRecipe> ParseSoundRecipe(const std::string& text, const std::string& name, std::string& error) {
    error.clear();
    // With exceptions switched off, malformed text yields a discarded value instead of throwing.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = name + ": malformed JSON";
        return std::nullopt;
    }
    SoundRecipe recipe;
    ObjectReader r(root, "", error);
    if (r.IsObject()) {
        r.Keys({"length", "sampleRate", "peak", "fade", "loop", "seed", "layers"});
        r.Number("length", recipe.length, 0.001, kMaxSeconds);
        r.Integer("sampleRate", recipe.sampleRate, 8000, 192000);
        r.Number("peak", recipe.peak, 0.01, 1);
        r.Number("fade", recipe.fade, 0, 1);
        r.Boolean("loop", recipe.loop);
        r.Unsigned("seed", recipe.seed);
        if (r.ok() && !root.contains("layers")) r.Fail("layers", "is missing");
        if (const json* layers = r.Child("layers", true)) {
            if (layers->empty()) r.Fail("layers", "must list at least one layer");
            // Sized up front, so each layer starts from the defaults and is filled in place. An
            // empty list has already set the error and the loop does not run.
            recipe.layers.resize(layers->size());
            for (std::size_t i = 0; i < layers->size() && r.ok(); ++i)
                ReadLayer((*layers)[i], "layers[" + std::to_string(i) + "]", recipe.layers[i], error);
        }
        // Can only be checked once both fields are read, because either may be a default: a length
        // of 0.006 alone fails against the default fade of 0.004, as 0.008 exceeds it.
        if (r.ok() && 2 * recipe.fade > recipe.length) r.Fail("fade", "must be at most half the length");
    }
    if (!error.empty()) {
        // The readers know only field paths; the file name is put in front once, here.
        error = name + ": " + error;
        return std::nullopt;
    }
    return recipe;
}

// Reads the whole file into memory and passes its path on as the name that messages begin with.
std::optional<SoundRecipe> LoadSoundRecipe(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot open the file";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseSoundRecipe(text.str(), path, error);
}

}  // namespace rollworks::synth
