// The build's sound files: one per cue of the game, readable by the engine, mono 16-bit at
// 44.1 kHz, and exactly what its recipe renders (so no file is stale or edited by hand). Clip
// names resolve in the authored assets first, then among the generated ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "synth/SoundRecipe.h"
#include "synth/SoundRenderer.h"
#include "synth/WavWriter.h"

namespace rollworks::synth {
namespace {

// Reads each generated WAV through the engine and compares it with a fresh render of its recipe,
// then checks the writer against the reader and the order in which clip names resolve. Recipes lie
// in the assets folder and sounds in the generated one, paired by cue name. The lookup tests work
// on a static library, so each sets its own roots before the first Find.
const std::string kAssets = std::string(ROLLWORKS_SOURCE_DIR) + "/assets";
const std::string kGenerated = ROLLWORKS_GENERATED_DIR;

TEST(GameSoundFilesTest, EveryCueHasAWavThatLoadsAndMatchesItsRecipe) {
    for (const char* cue :
         {"ButtonPress", "NewBuild", "Merge", "SpecialPiece", "DropBox", "BringKnife", "KnifeCutting"}) {
        SCOPED_TRACE(cue);
        std::string error;
        const auto clip = AudioClip::LoadWav(kGenerated + "/sounds/" + cue + ".wav", error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->sampleRate(), 44100);
        const auto recipe = LoadSoundRecipe(kAssets + "/sounds/" + cue + ".json", error);
        ASSERT_TRUE(recipe) << error;
        // The render passes through the same 16-bit conversion before the comparison, so equality
        // is exact and one differing sample fails the cue.
        EXPECT_EQ(clip->samples(), ToPcm16(RenderSound(*recipe)));
        EXPECT_GT(clip->length(), 0.05);
        EXPECT_LT(clip->length(), 1.5);
    }
}

TEST(GameSoundFilesTest, WrittenWavReadsBackSampleForSample) {
    // Both ends of the 16-bit range are included, where a sign or clipping mistake would show. The
    // rate of 22050 differs from the cues' 44100, so a reader that assumed a fixed rate would fail
    // too.
    const std::vector<std::int16_t> samples{0, 1, -1, 32767, -32768, 1234};
    const std::string path = (std::filesystem::temp_directory_path() / "rollworks_synth_roundtrip.wav").string();
    std::string error;
    ASSERT_TRUE(WriteWav(path, samples, 22050, error)) << error;
    const auto clip = AudioClip::LoadWav(path, error);
    // Deleted before the next ASSERT, which returns at once on failure and would leave the file
    // behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->samples(), samples);
    EXPECT_FALSE(WriteWav("/nonexistent/folder/a.wav", samples, 22050, error));
    EXPECT_EQ(error, "/nonexistent/folder/a.wav: cannot write the file");
}

class ClipLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two of the tests ask for the same "sounds/Merge.wav" under different roots, so nothing
        // the library holds may pass from one to the other.
        AudioClipLibrary::Clear();
        authored = std::filesystem::temp_directory_path() / "rollworks_clip_lookup";
        std::filesystem::create_directories(authored / "sounds");
    }
    void TearDown() override {
        AudioClipLibrary::Clear();
        std::filesystem::remove_all(authored);
    }
    std::filesystem::path authored;
};

TEST_F(ClipLookupTest, AGeneratedClipIsFoundBehindTheAuthoredAssets) {
    AudioClipLibrary::SetRoots({kAssets, kGenerated});
    const auto clip = AudioClipLibrary::Find("sounds/Merge.wav");
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->frameCount(), 0u);
    EXPECT_TRUE(AudioClipLibrary::Errors().empty());
}

TEST_F(ClipLookupTest, AnAuthoredClipWinsOverAGeneratedOneOfTheSameName) {
    std::string error;
    // Three equal samples cannot be mistaken for the rendered cue, so the comparison below tells
    // which folder the clip came from.
    ASSERT_TRUE(WriteWav((authored / "sounds/Merge.wav").string(), {7, 7, 7}, 8000, error)) << error;
    AudioClipLibrary::SetRoots({authored.string(), kGenerated});
    const auto clip = AudioClipLibrary::Find("sounds/Merge.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{7, 7, 7}));
}

TEST_F(ClipLookupTest, AClipFoundNowhereFailsUnderTheFirstFolder) {
    AudioClipLibrary::SetRoots({authored.string(), kGenerated});
    EXPECT_FALSE(AudioClipLibrary::Find("sounds/Nothing.wav"));
    // Two roots are searched, yet the failure leaves a single entry, with the path under the first
    // root.
    ASSERT_EQ(AudioClipLibrary::Errors().size(), 1u);
    EXPECT_EQ(AudioClipLibrary::Errors()[0], (authored / "sounds/Nothing.wav").string() + ": cannot open the file");
}

}  // namespace
}  // namespace rollworks::synth
