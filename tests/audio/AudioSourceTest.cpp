// The play state of sources on the null backend (play, one-shot, pause, stop, length over
// pitch in real time), what reaches the backend, and the mixer's decibels.
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/render/Camera.h"
#include "engine/systems/StandardSystems.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

// Plays silent clips on a NullAudioBackend and compares what the source reports with what the
// backend holds. The fixture installs the backend and two clips behind the static AudioDevice and
// AudioClipLibrary, and puts the audio system on the loop. Tests call the source, let time pass
// with Tenths, then read its state. Because the device and the library outlive a test, TearDown
// empties both. The mixer's arithmetic is tested last, without the fixture or any frames.
class AudioSourceTest : public LoopFixture {
protected:
    AudioSourceTest() {
        auto owned = std::make_unique<NullAudioBackend>();
        // Taken before the move, which hands ownership to AudioDevice. The pointer is good until
        // TearDown replaces the backend.
        backend = owned.get();
        AudioDevice::SetBackend(std::move(owned));
        AudioClipLibrary::Clear();
        // One second of silence at 1000 Hz.
        AudioClipLibrary::Add("second",
                              std::make_shared<AudioClip>("second", 1000, 1, std::vector<std::int16_t>(1000)));
        // With two channels the 1000 samples make 500 frames, which last half a second at 1000 Hz.
        AudioClipLibrary::Add("half", std::make_shared<AudioClip>("half", 1000, 2, std::vector<std::int16_t>(1000)));
        loop.AddSystem(systems);
        source = &scene->CreateNode("Sound").AddComponent<AudioSource>();
        source->clip = "second";
    }
    void TearDown() override {
        LoopFixture::TearDown();
        // The loop belongs to the base fixture and outlives this class's members, so the systems
        // must come off it before they are destroyed.
        loop.RemoveSystem(systems);
        AudioDevice::SetBackend(nullptr);
        AudioClipLibrary::Clear();
    }
    // Frames of a tenth of a second.
    void Tenths(int count) { Frames(count, 0.1f); }

    StandardSystems systems{kAudio};
    // Refers into systems, so it must be declared after it: members are initialised in order of
    // declaration.
    AudioSystem& audio = systems.audio();
    NullAudioBackend* backend = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, ClipPlaysForItsLengthOverPitchInRealTime) {
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // 0.9 s of a 1 s clip have passed, so it still plays; the next tenth ends it.
    Tenths(9);
    EXPECT_TRUE(source->IsPlaying());
    Tenths(1);
    EXPECT_FALSE(source->IsPlaying());

    // At pitch 2 the same clip lasts half a second, also with the game's time stopped.
    Time::SetTimeScale(0);
    source->pitch = 2;
    source->Play();
    // One second over pitch 2 is 0.5 s: still playing at 0.4 s, over at 0.5 s.
    Tenths(4);
    EXPECT_TRUE(source->IsPlaying());
    Tenths(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopingClipPlaysUntilStopped) {
    source->loop = true;
    source->Play();
    Tenths(35);
    EXPECT_TRUE(source->IsPlaying());
    // 3.5 s into a looping 1 s clip is half way through its fourth round.
    EXPECT_NEAR(backend->PlaybackPosition(source->Id()), 0.5, 1e-4);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndDoNotCountAsPlaying) {
    source->loop = true;
    source->Play();
    Tenths(3);
    source->PlayOneShot("half");
    source->PlayOneShot("half");
    EXPECT_EQ(source->OneShotsPlaying(), 2);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(backend->PlaybackPosition(source->Id()), 0.3, 1e-4) << "the one-shot did not restart the clip";
    // Half a second is exactly the length of both one-shots, while the looping clip goes on.
    Tenths(5);
    EXPECT_EQ(source->OneShotsPlaying(), 0);

    // This source has no clip of its own, so IsPlaying stays false during its one-shot, yet Stop
    // ends the one-shot too.
    AudioSource& quiet = scene->CreateNode("Quiet").AddComponent<AudioSource>();
    quiet.PlayOneShot("second");
    EXPECT_FALSE(quiet.IsPlaying());
    EXPECT_EQ(quiet.OneShotsPlaying(), 1);
    quiet.Stop();
    EXPECT_EQ(quiet.OneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndPlayRestarts) {
    source->Play();
    source->PlayOneShot("second");
    Tenths(4);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // The 2 s pause is longer than either sound, so both would be over if paused time counted.
    Tenths(20);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->OneShotsPlaying(), 1);
    EXPECT_NEAR(backend->PlaybackPosition(source->Id()), 0.4, 1e-4);

    // Play after Pause starts again from 0, where UnPause would go on from 0.4 s.
    source->Pause();
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(backend->PlaybackPosition(source->Id()), 0);
}

TEST_F(AudioSourceTest, PlayingAgainRestartsAndNothingPlaysWithoutAClipOrWhileInactive) {
    source->Play();
    Tenths(6);
    source->Play();
    // 1.2 s after the first Play but only 0.6 s after the second: the clip still sounds only
    // because it was restarted.
    Tenths(6);
    EXPECT_TRUE(source->IsPlaying());

    // The source is still playing here, so a failed Play must also silence the earlier clip, and
    // leave one error in the library.
    source->clip = "missing.wav";
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    ASSERT_EQ(AudioClipLibrary::Errors().size(), 1u);
    EXPECT_EQ(AudioClipLibrary::Errors()[0], "missing.wav: cannot open the file");

    source->clip = "second";
    source->Play();
    source->node().SetActive(false);
    EXPECT_FALSE(source->IsPlaying()) << "deactivating stops the source";
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, BackendHearsVolumeMuteMixerAndPlacement) {
    AudioMixer& mixer = scene->CreateNode("Mixer").AddComponent<AudioMixer>();
    source->SetOutput(mixer, "SoundEffects");
    source->volume = 0.5f;
    source->spatialBlend = 1;
    source->node().SetWorldPosition({1, 2, 3});
    Camera& camera = scene->CreateNode("Camera").AddComponent<Camera>();
    camera.node().SetWorldPosition({0, 10, 0});
    // -6.0206 dB is a factor of 10^(-6.0206 / 20) = 0.5, which with the source's volume of 0.5
    // gives the gain of 0.25 expected below.
    ASSERT_TRUE(mixer.SetFloat("SoundVolume", -6.0206f));
    Frames(1);
    const AudioSourceParams* p = backend->Params(source->Id());
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->gain, 0.25f, 1e-4f);
    EXPECT_EQ(p->position, glm::vec3(1, 2, 3));
    EXPECT_EQ(p->spatialBlend, 1);
    // The listener takes its place from the camera.
    EXPECT_EQ(backend->listener().position, glm::vec3(0, 10, 0));

    source->mute = true;
    Frames(1);
    EXPECT_EQ(backend->Params(source->Id())->gain, 0);
    // Unmuted first, so that the silence below can come only from the mixer.
    source->mute = false;
    mixer.SetFloat("MasterVolume", -200);  // held at the bottom: silent
    Frames(1);
    EXPECT_EQ(backend->Params(source->Id())->gain, 0);
}

TEST(AudioMixerTest, DecibelsAndGroups) {
    AudioMixer mixer;
    EXPECT_FALSE(mixer.SetFloat("NoSuchVolume", 0));
    EXPECT_FALSE(mixer.SetFloat("SoundVolume", std::nanf("")));
    // Starts at 1 so that the 0 read below must have been written by GetFloat; it also shows that
    // the refused NaN changed nothing.
    float db = 1;
    ASSERT_TRUE(mixer.GetFloat("SoundVolume", db));
    EXPECT_EQ(db, 0);
    // Too loud a value is accepted but held at the maximum, unlike NaN or an unknown name, which
    // are refused.
    EXPECT_TRUE(mixer.SetFloat("SoundVolume", 500));
    mixer.GetFloat("SoundVolume", db);
    EXPECT_EQ(db, AudioMixer::kMaxDecibels);

    mixer.SetFloat("SoundVolume", -20);
    mixer.SetFloat("MasterVolume", -20);
    // SoundEffects adds its own -20 dB to Master's -20 dB: -40 dB is 0.01. Music has only
    // Master's, 0.1. An unknown group leaves the sound unchanged.
    EXPECT_NEAR(mixer.GroupGain("SoundEffects"), 0.01f, 1e-6f);
    EXPECT_NEAR(mixer.GroupGain("Music"), 0.1f, 1e-6f);
    EXPECT_EQ(mixer.GroupGain("Unknown"), 1);
    EXPECT_EQ(mixer.OutputGroup(), "Master");

    // A parent cycle in authored groups ends instead of hanging.
    mixer.groups = {{"A", "B", "MasterVolume"}, {"B", "A", "SoundVolume"}};
    // A and B name each other as parent. The exact gain is left open; it only has to be reached
    // and be above 0.
    EXPECT_GT(mixer.GroupGain("A"), 0);
}

}  // namespace
}  // namespace rollworks::testing
