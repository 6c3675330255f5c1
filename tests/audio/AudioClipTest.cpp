// Reading WAV files: 16-bit PCM mono and stereo, and errors that name the file and the fault.
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include "WavBuilder.h"

namespace rollworks::testing {
namespace {

// Feeds WAV bytes made in memory by WavBuilder to AudioClip::ParseWav and checks the clip or the
// error text that comes back. Good files are read as mono and stereo, then a table of broken ones
// pairs each fault with its message. A failed read gives an empty result and fills the caller's
// error string, which starts with the name passed in.
TEST(AudioClipTest, ReadsMonoAndStereoPcm) {
    WavBuilder wav;
    wav.samples = {0, 1000, -1000, 32767, -32768, 5, 6, 7};
    std::string error;
    auto mono = AudioClip::ParseWav(wav.Bytes(), "mono.wav", error);
    ASSERT_TRUE(mono) << error;
    EXPECT_EQ(mono->samples(), wav.samples);
    EXPECT_EQ(mono->frameCount(), 8u);
    // 8 mono frames at the builder's default rate of 8000 Hz last a thousandth of a second.
    EXPECT_DOUBLE_EQ(mono->length(), 8.0 / 8000);

    wav.channels = 2;
    wav.samples.push_back(9);  // an odd sample out: a half frame, dropped
    auto stereo = AudioClip::ParseWav(wav.Bytes(), "stereo.wav", error);
    ASSERT_TRUE(stereo) << error;
    EXPECT_EQ(stereo->channels(), 2);
    EXPECT_EQ(stereo->frameCount(), 4u);
}

TEST(AudioClipTest, BadFilesAreErrorsNamingTheFile) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    WavBuilder good;
    good.samples = {1, 2, 3, 4};
    // Changes a copy, so each case has just its own fault and `good` stays intact for the next.
    auto with = [&](auto change) {
        WavBuilder w = good;
        change(w);
        return w.Bytes();
    };
    std::vector<std::uint8_t> truncated = good.Bytes();
    // The data chunk still announces 8 bytes for its 4 samples, but only 5 are left.
    truncated.resize(truncated.size() - 3);
    std::vector<std::uint8_t> noData = good.Bytes();
    // Keeps the 12 byte file header and the 24 byte fmt chunk, cutting the data chunk off whole.
    noData.resize(12 + 24);
    const std::vector<Case> cases{
        {"empty", {}, "not a RIFF WAVE file"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF WAVE file"},
        {"truncated", truncated, "chunk runs past the end of the file"},
        {"huge data size", with([](WavBuilder& w) { w.dataSizeOverride = 0xFFFFFFF0u; }),
         "chunk runs past the end of the file"},
        {"8-bit", with([](WavBuilder& w) { w.bits = 8; }), "8-bit samples; only 16-bit PCM is read"},
        {"float", with([](WavBuilder& w) { w.formatTag = 3; }), "format tag 3 is not PCM"},
        {"surround", with([](WavBuilder& w) { w.channels = 6; }), "6 channels; only mono and stereo are read"},
        {"zero rate", with([](WavBuilder& w) { w.sampleRate = 0; }), "sample rate 0 is out of range"},
        {"data first", with([](WavBuilder& w) { w.dataBeforeFormat = true; }), "data chunk before the fmt chunk"},
        {"no data", noData, "no data chunk"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left from the one before cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(AudioClip::ParseWav(c.bytes, "sounds/bad.wav", error)) << c.what;
        EXPECT_EQ(error, std::string("sounds/bad.wav: ") + c.message) << c.what;
    }

    std::string error;
    EXPECT_FALSE(AudioClip::LoadWav("/nonexistent/merge.wav", error));
    EXPECT_EQ(error, "/nonexistent/merge.wav: cannot open the file");
}

}  // namespace
}  // namespace rollworks::testing
