// Reading recipes: defaults for what is left out, and a fault message that names the file and
// the field for every kind of mistake.
#include <gtest/gtest.h>

#include <string>

#include "synth/SoundRecipe.h"

namespace rollworks::synth {
namespace {

// Feeds JSON text to the parser and checks both outcomes: a filled recipe, or an empty result with
// a message in the caller's string. Here the end values are left out and must equal their start
// values, so a frequency of 300 gives a `frequencyEnd` of 300 and the pitch stays level. The table
// test sends broken texts through the same call, and the last test uses the file loader.
TEST(SoundRecipeTest, FieldsLeftOutKeepTheirDefaultsAndSweepsDefaultToNoSweep) {
    std::string error;
    const auto recipe = ParseSoundRecipe(
        R"({"length": 0.3, "layers": [{"source": "fm", "frequency": 300, "fmIndex": 2, "filter": {"cutoff": 900}}]})",
        "a.json", error);
    ASSERT_TRUE(recipe) << error;
    EXPECT_EQ(recipe->sampleRate, 44100);
    EXPECT_FALSE(recipe->loop);
    const Layer& layer = recipe->layers.at(0);
    EXPECT_EQ(layer.frequencyEnd, 300);
    EXPECT_EQ(layer.fmIndexEnd, 2);
    EXPECT_EQ(layer.filter.type, FilterType::Lowpass);
    EXPECT_EQ(layer.filter.cutoffEnd, 900);
    EXPECT_EQ(layer.repeat.count, 1);
}

TEST(SoundRecipeTest, AFaultNamesTheFileAndTheField) {
    struct Case {
        const char* text;
        // Only the beginning of the expected message; the parser may append details after it.
        const char* message;
    };
    // Positions in the expected paths count from zero: `layers[1].source` is the second layer,
    // after a valid first one, and `semitones[1]` is the "up" that follows the 0. The fade row
    // sits just past its limit: half of 0.01 is 0.005, and the fade is 0.006.
    const Case cases[] = {
        {R"({"layers": [)", "Cue.json: malformed JSON"},
        {R"([1, 2])", "Cue.json: must be an object"},
        {R"({"length": 1})", "Cue.json: layers: is missing"},
        {R"({"layers": []})", "Cue.json: layers: must list at least one layer"},
        {R"({"lenght": 1, "layers": [{"source": "sine"}]})", "Cue.json: lenght: is not a known field"},
        {R"({"length": -1, "layers": [{"source": "sine"}]})", "Cue.json: length: must be within 0.001 and 60"},
        {R"({"loop": 1, "layers": [{"source": "sine"}]})", "Cue.json: loop: must be true or false"},
        {R"({"seed": -3, "layers": [{"source": "sine"}]})", "Cue.json: seed: must be a whole number"},
        {R"({"length": 0.01, "fade": 0.006, "layers": [{"source": "sine"}]})",
         "Cue.json: fade: must be at most half the length"},
        {R"({"layers": [{"frequency": 3}]})", "Cue.json: layers[0].source: is missing"},
        {R"({"layers": [{"source": "sine"}, {"source": "organ"}]})",
         "Cue.json: layers[1].source: must be one of sine, triangle, square, saw, noise, pluck, fm"},
        {R"({"layers": [{"source": "sine"}, {"source": "sine", "envelope": {"attack": -0.1}}]})",
         "Cue.json: layers[1].envelope.attack: must be within 0 and 60"},
        {R"({"layers": [{"source": "sine", "envelope": {"atack": 0.1}}]})",
         "Cue.json: layers[0].envelope.atack: is not a known field"},
        {R"({"layers": [{"source": "sine", "envelope": 3}]})", "Cue.json: layers[0].envelope: must be an object"},
        {R"({"layers": [{"source": "noise", "filter": {"type": "notch"}}]})",
         "Cue.json: layers[0].filter.type: must be one of lowpass, highpass, bandpass"},
        {R"({"layers": [{"source": "noise", "filter": {"cutoff": 0}}]})",
         "Cue.json: layers[0].filter.cutoff: must be within 10 and 20000"},
        {R"({"layers": [{"source": "sine", "repeat": {"count": 2.5}}]})",
         "Cue.json: layers[0].repeat.count: must be a whole number within 1 and 256"},
        {R"({"layers": [{"source": "sine", "repeat": {"semitones": [0, "up"]}}]})",
         "Cue.json: layers[0].repeat.semitones[1]: must be a number within -48 and 48"},
        {R"({"layers": [{"source": "sine", "frequency": "high"}]})", "Cue.json: layers[0].frequency: must be a number"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a message left by the previous one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(ParseSoundRecipe(c.text, "Cue.json", error)) << c.text;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test; a message found further in, or not at all, gives another value than 0.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.text << "\n  gave: " << error;
    }
}

TEST(SoundRecipeTest, AMissingFileIsNamed) {
    std::string error;
    // The loader takes no separate display name, unlike the parser, so the message carries the
    // path just as it was passed in.
    EXPECT_FALSE(LoadSoundRecipe("/nonexistent/Cue.json", error));
    EXPECT_EQ(error, "/nonexistent/Cue.json: cannot open the file");
}

}  // namespace
}  // namespace rollworks::synth
