// Rendering recipes: the same samples every time, of the recipe's length, within the peak,
// silent at both ends of a one-shot, and a loop whose end runs into its start without a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "synth/Envelope.h"
#include "synth/SoundRecipe.h"
#include "synth/SoundRenderer.h"

namespace rollworks::synth {
namespace {

std::vector<std::string> GameRecipes() {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ROLLWORKS_SOURCE_DIR) + "/assets/sounds"))
        if (entry.path().extension() == ".json") paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

double LargestStep(const std::vector<double>& samples) {
    double largest = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

SoundRecipe Parse(const std::string& text) {
    std::string error;
    auto recipe = ParseSoundRecipe(text, "fixture.json", error);
    EXPECT_TRUE(recipe) << error;
    return recipe.value_or(SoundRecipe{});
}

TEST(SoundRenderTest, EveryGameRecipeRendersCleanly) {
    const std::vector<std::string> paths = GameRecipes();
    ASSERT_EQ(paths.size(), 7u);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::string error;
        const auto recipe = LoadSoundRecipe(path, error);
        ASSERT_TRUE(recipe) << error;
        const std::vector<double> samples = RenderSound(*recipe);
        EXPECT_EQ(samples, RenderSound(*recipe));
        EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::lround(recipe->length * recipe->sampleRate)));
        double loudest = 0;
        for (double sample : samples) {
            ASSERT_TRUE(std::isfinite(sample));
            loudest = std::max(loudest, std::abs(sample));
        }
        EXPECT_NEAR(loudest, recipe->peak, 1e-9);
        EXPECT_LT(recipe->peak, 1.0);
        if (recipe->loop) {
            EXPECT_LE(std::abs(samples.front() - samples.back()), LargestStep(samples));
        } else {
            // Out of silence and back into it: the first and last samples are all but mute.
            EXPECT_EQ(samples.front(), 0.0);
            for (std::size_t i = 0; i < 10; ++i) {
                EXPECT_LT(std::abs(samples[i]), 0.01) << i;
                EXPECT_LT(std::abs(samples[samples.size() - 1 - i]), 0.01) << i;
            }
        }
    }
}

TEST(SoundRenderTest, ANoteRunningPastTheEndOfALoopSoundsAgainFromItsStart) {
    // A 50 Hz sine from 0.9 s to 1.2 s of a 1 s loop: its last 0.2 s open the loop.
    const std::string note = R"({"source": "sine", "start": 0.9, "length": 0.3, "frequency": 50,
        "envelope": {"attack": 0.05, "decay": 1, "sustain": 1, "release": 0.05}})";
    const std::vector<double> looped = RenderSound(Parse(R"({"length": 1, "loop": true, "layers": [)" + note + "]}"));
    const std::vector<double> cut = RenderSound(Parse(R"({"length": 1, "layers": [)" + note + "]}"));
    ASSERT_EQ(looped.size(), 44100u);
    const auto loudest = [](const std::vector<double>& samples, std::size_t from, std::size_t to) {
        double level = 0;
        for (std::size_t i = from; i < to; ++i) level = std::max(level, std::abs(samples[i]));
        return level;
    };
    EXPECT_GT(loudest(looped, 0, 4410), 0.5);  // the wrapped part sounds in the first 0.1 s
    EXPECT_EQ(loudest(cut, 0, 4410), 0.0);     // while a one-shot simply ends
    // The join lies inside the sounding note, and it is as smooth as the rest of it.
    EXPECT_GT(loudest(looped, 44100 - 2205, 44100), 0.5);
    EXPECT_LE(std::abs(looped.front() - looped.back()), LargestStep(looped));
}

TEST(SoundRenderTest, DifferentSeedsGiveDifferentNoiseAndTheSameSeedTheSameNoise) {
    const std::string layers = R"(, "length": 0.1, "layers": [{"source": "noise"}]})";
    const auto a = RenderSound(Parse(R"({"seed": 1)" + layers));
    EXPECT_EQ(a, RenderSound(Parse(R"({"seed": 1)" + layers)));
    EXPECT_NE(a, RenderSound(Parse(R"({"seed": 2)" + layers)));
}

TEST(SoundRenderTest, PitchSweepsAndRepeatsLandWhereTheRecipeSays) {
    // Zero crossings count the frequency: a 200 Hz note repeated an octave up at 0.5 s.
    const auto samples = RenderSound(Parse(R"({"length": 1, "fade": 0, "layers": [{"source": "sine",
        "length": 0.5, "frequency": 200, "envelope": {"attack": 0, "decay": 1, "sustain": 1, "release": 0},
        "repeat": {"count": 2, "interval": 0.5, "semitones": [0, 12], "falloff": 0.5}}]})"));
    const auto crossings = [&](std::size_t from, std::size_t to) {
        int count = 0;
        for (std::size_t i = from + 1; i < to; ++i) count += (samples[i - 1] < 0) != (samples[i] < 0);
        return count;
    };
    EXPECT_NEAR(crossings(0, 22050), 200, 2);
    EXPECT_NEAR(crossings(22050, 44100), 400, 2);
    const auto loudest = [&](std::size_t from, std::size_t to) {
        return *std::max_element(samples.begin() + from, samples.begin() + to,
                                 [](double x, double y) { return std::abs(x) < std::abs(y); });
    };
    EXPECT_NEAR(std::abs(loudest(22050, 44100)) / std::abs(loudest(0, 22050)), 0.5, 0.01);
}

TEST(SoundRenderTest, EnvelopeRisesDecaysToTheSustainAndEndsAtZero) {
    const Envelope envelope{0.1, 0.2, 0.5, 0.1};
    EXPECT_EQ(EnvelopeLevel(envelope, 0, 1), 0);
    EXPECT_NEAR(EnvelopeLevel(envelope, 0.05, 1), 0.5, 1e-9);
    EXPECT_NEAR(EnvelopeLevel(envelope, 0.1, 1), 1, 1e-9);
    EXPECT_NEAR(EnvelopeLevel(envelope, 0.5, 1), 0.5, 0.01);
    EXPECT_NEAR(EnvelopeLevel(envelope, 0.95, 1), 0.25, 0.01);
    EXPECT_NEAR(EnvelopeLevel(envelope, 1 - 1e-9, 1), 0, 1e-6);
    // A release longer than the note fades the whole note.
    EXPECT_LT(EnvelopeLevel({0, 1, 1, 5}, 0.1, 0.2), 0.51);
}

TEST(SoundRenderTest, PcmConversionRoundsAndNeverWrapsAround) {
    EXPECT_EQ(ToPcm16({0.0, 0.5, -0.5, 1.0, -1.0, 1.5, -1.5}),
              (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32767}));
}

}  // namespace
}  // namespace rollworks::synth
