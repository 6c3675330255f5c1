// The audio manager on the null backend: one node and source per sound, lookup by the first
// matching name, volume and pitch variation, the play rules for one-shot, looping and
// restarting sounds, muting, and volume settings in decibels.
#include "game/feedback/AudioManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/systems/StandardSystems.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

// The tests call the manager by sound name and read the outcome from the AudioSource it made for a
// row or from the null backend, which tracks playback positions and gains. The fixture fills in
// the manager's rows and references while its node is inactive, and activating the node gives each
// row a node and a source. The tests address rows by index: 0 and 2 share the name ButtonPress, 1
// is the looping KnifeCutting, and 3 is Merge with its list of clips. Reordering the rows breaks
// them.
Sound MakeSound(const std::string& name, const std::string& clip, bool loop = false) {
    Sound sound;
    sound.name = name;
    sound.clip = clip;
    sound.loop = loop;
    return sound;
}

class AudioManagerTest : public LoopFixture {
protected:
    AudioManagerTest() {
        auto owned = std::make_unique<NullAudioBackend>();
        // Ownership moves to AudioDevice on the next line, so this plain pointer is kept for
        // reading back and must not be used once TearDown has replaced the backend.
        backend = owned.get();
        AudioDevice::SetBackend(std::move(owned));
        // The clip library is shared by the whole program, so it is emptied before the fixture
        // adds its own clips and again in TearDown.
        AudioClipLibrary::Clear();
        for (const char* clip : {"one", "two", "three"})
            AudioClipLibrary::Add(clip, std::make_shared<AudioClip>(clip, 1000, 1, std::vector<std::int16_t>(1000)));
        loop.AddSystem(systems);

        mixer = &scene->CreateNode("mixer").AddComponent<AudioMixer>();
        distances = &scene->CreateNode("distances").AddComponent<AudioSource>();
        distances->minDistance = 2;
        distances->maxDistance = 40;
        parent = &scene->CreateNode("sfx");
        // Away from the origin, so a sound node that keeps its world position under this parent
        // can be told from one that keeps its local position.
        parent->SetWorldPosition({5, 0, 0});

        Node& node = scene->CreateNode("audio");
        // The manager is added to an inactive node so that it sets itself up only after its mixer,
        // distances, parent and rows are in place. Activating the node earlier would leave it with
        // no rows to build sources for.
        node.SetActive(false);
        manager = &node.AddComponent<AudioManager>();
        manager->mainMixer = mixer;
        manager->soundAudioSource = distances;
        manager->sfxNodesParent = parent;
        manager->sounds = {MakeSound("ButtonPress", "one"), MakeSound("KnifeCutting", "one", true),
                           MakeSound("ButtonPress", "two"), MakeSound("Merge", "three")};
        manager->sounds[3].clipsArray = {"one", "two", "three"};
        node.SetActive(true);
    }
    void TearDown() override {
        // The fixture's own teardown runs while the systems and the backend are still in place.
        // The systems are then taken out of the loop, because they are a member here and die with
        // the fixture.
        LoopFixture::TearDown();
        loop.RemoveSystem(systems);
        AudioDevice::SetBackend(nullptr);
        AudioClipLibrary::Clear();
    }
    // Valid once the manager's node has been activated, as the row's source is made then.
    AudioSource& Source(std::size_t row) { return *manager->sounds[row].source; }
    double Position(std::size_t row) { return backend->PlaybackPosition(Source(row).Id()); }

    StandardSystems systems{kAudio};
    // Refers into systems, so it has to stay declared after it: members are initialised in order
    // of declaration.
    AudioSystem& audioSystem = systems.audio();
    NullAudioBackend* backend = nullptr;
    AudioMixer* mixer = nullptr;
    AudioSource* distances = nullptr;
    Node* parent = nullptr;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, CreationGivesEverySoundItsOwnNodeAndSource) {
    EXPECT_EQ(AudioManager::Instance.get(), manager);
    ASSERT_EQ(parent->childCount(), 4u);
    const Sound& knife = manager->sounds[1];
    EXPECT_EQ(knife.gameObj->name(), "KnifeCutting_AudioSource");
    EXPECT_EQ(knife.gameObj->parent(), parent);
    EXPECT_EQ(knife.gameObj->worldPosition(), glm::vec3(0, 0, 0));  // made at the origin, then parented
    EXPECT_EQ(knife.source->clip, "one");
    EXPECT_TRUE(knife.source->loop);
    EXPECT_EQ(knife.source->spatialBlend, 1);
    EXPECT_EQ(knife.source->minDistance, 2);
    EXPECT_EQ(knife.source->maxDistance, 40);
    EXPECT_EQ(knife.source->outputMixer.get(), mixer);
    EXPECT_EQ(knife.source->outputGroup, "SoundEffects");  // the group the sound volume drives
    EXPECT_NE(manager->sounds[0].source.get(), manager->sounds[2].source.get());
}

TEST_F(AudioManagerTest, OnlyTheFirstRowOfANameIsPlayed) {
    for (int i = 0; i < 5; ++i) manager->Play("ButtonPress", true);
    // No frame runs between the plays, so five one-shots sound together instead of replacing one
    // another.
    EXPECT_EQ(Source(0).OneShotsPlaying(), 5);
    EXPECT_EQ(Source(2).OneShotsPlaying(), 0);
}

TEST_F(AudioManagerTest, PlaysVaryTheVolumeWithinTheWidthAndKeepPitchOne) {
    // Both start outside the possible range of 0.7125 to 0.7875, so the first play replaces them.
    float low = 1, high = 0;
    for (int i = 0; i < 500; ++i) {
        manager->Play("ButtonPress", true);
        low = std::min(low, Source(0).volume);
        high = std::max(high, Source(0).volume);
        EXPECT_EQ(Source(0).pitch, 1);
    }
    // 0.75 within 5 % either way, and the range really used.
    EXPECT_GE(low, 0.75f * 0.95f - 1e-6f);
    EXPECT_LE(high, 0.75f * 1.05f + 1e-6f);
    // 0.72 and 0.78 lie just inside the ends of the range, so 500 plays should pass both unless
    // the variation is narrower than 5 %.
    EXPECT_LT(low, 0.72f);
    EXPECT_GT(high, 0.78f);
}

TEST_F(AudioManagerTest, PitchedPlayKeepsItsPitchForRandomPlays) {
    manager->Play("Merge", 2.0f, {1, 2, 3}, true);
    EXPECT_EQ(Source(3).pitch, 2);
    // The pitch is written to the row as well as to the source, and the row's copy is the one that
    // later random plays start from.
    EXPECT_EQ(manager->sounds[3].pitch, 2);
    EXPECT_EQ(manager->sounds[3].gameObj->worldPosition(), glm::vec3(1, 2, 3));

    // A plain play resets the source to pitch 1; a random play varies around the kept pitch.
    manager->Play("Merge", true);
    EXPECT_EQ(Source(3).pitch, 1);
    // The same name is given twice, so whichever of the two is picked, Merge plays.
    manager->Play2RandomSounds("Merge", "Merge", {4, 0, 0});
    // Five percent around the kept pitch of 2 allows 1.9 to 2.1; varying around 1 would fall far
    // outside.
    EXPECT_NEAR(Source(3).pitch, 2, 2 * 0.05f + 1e-6f);
    EXPECT_NE(Source(3).pitch, 2);
    EXPECT_EQ(manager->sounds[3].gameObj->worldPosition(), glm::vec3(4, 0, 0));
}

TEST_F(AudioManagerTest, NonOneShotPlaysRestartUnlessALoopAlreadyRuns) {
    // The looping knife: left running, volume drawn anew, pitch back to 1.
    manager->Play("KnifeCutting", {0, 1, 0}, false);
    Frames(3, 0.1f);
    // Changed by hand so that the reset to 1 can be seen. No frame runs before the next play, so
    // it does not affect the position.
    Source(1).pitch = 3;
    const float volumeBefore = Source(1).volume;
    manager->Play("KnifeCutting", {0, 2, 0}, false);
    EXPECT_TRUE(Source(1).IsPlaying());
    // Three frames of 0.1 had been played. A restart would put the position back to 0.
    EXPECT_NEAR(Position(1), 0.3, 1e-4);
    EXPECT_EQ(Source(1).pitch, 1);
    EXPECT_NE(Source(1).volume, volumeBefore);
    EXPECT_EQ(manager->sounds[1].gameObj->worldPosition(), glm::vec3(0, 2, 0));

    // A sound that does not loop starts from the top.
    manager->Play("ButtonPress", false);
    Frames(3, 0.1f);
    manager->Play("ButtonPress", false);
    // The second play came at 0.3 and took the sound back to its start.
    EXPECT_NEAR(Position(0), 0, 1e-6);

    // A one-shot sounds over it without cutting it.
    Frames(2, 0.1f);
    manager->Play("ButtonPress", true);
    EXPECT_TRUE(Source(0).IsPlaying());
    // The main playback has moved on by two frames since its restart, and the one-shot is counted
    // apart from it.
    EXPECT_NEAR(Position(0), 0.2, 1e-4);
    EXPECT_EQ(Source(0).OneShotsPlaying(), 1);
}

TEST_F(AudioManagerTest, PauseAndStopActOnTheNamedSoundOnly) {
    manager->Play("KnifeCutting", false);
    manager->Play("ButtonPress", false);
    manager->Pause("KnifeCutting");
    EXPECT_FALSE(Source(1).IsPlaying());
    EXPECT_TRUE(Source(0).IsPlaying());
    manager->Stop("ButtonPress", true);
    EXPECT_FALSE(Source(0).IsPlaying());
    // The second argument of Stop is the mute state the source is left with: true mutes it, and
    // false lifts an earlier mute.
    EXPECT_TRUE(Source(0).mute);
}

TEST_F(AudioManagerTest, MuteReachesActiveSourcesAndStopUnmutesOne) {
    Node& other = scene->CreateNode("music");
    // This source is not one of the manager's rows. Muting reaches it all the same, while the
    // source on the inactive node below is passed over.
    AudioSource& music = other.AddComponent<AudioSource>();
    Node& hidden = scene->CreateNode("hidden");
    hidden.SetActive(false);
    AudioSource& asleep = hidden.AddComponent<AudioSource>();

    manager->SetMute(true);
    for (std::size_t row = 0; row < manager->sounds.size(); ++row) EXPECT_TRUE(Source(row).mute);
    EXPECT_TRUE(music.mute);
    EXPECT_FALSE(asleep.mute);

    manager->Stop("KnifeCutting", false);
    manager->Play("KnifeCutting", false);
    EXPECT_FALSE(Source(1).mute);
    // The source's flag alone would not show that the sound can be heard, so the gain that reached
    // the backend is checked too.
    EXPECT_GT(backend->Params(Source(1).Id())->gain, 0);
    EXPECT_TRUE(Source(0).mute);
}

TEST_F(AudioManagerTest, VolumeSettingsBecomeDecibels) {
    struct Case {
        float normalized, decibels;
    };
    // Decibels are 20 times the base-10 logarithm of the setting: 0.5 gives -6.0206 and 0.001
    // gives -60. 0.0005 would give about -66 and 0 has no logarithm, so both are held at -60.
    for (const Case& c : {Case{1, 0}, Case{0.5f, -6.0206f}, Case{0.001f, -60}, Case{0.0005f, -60}, Case{0, -60}}) {
        manager->SetSoundVolume(c.normalized);
        manager->SetMusicVolume(c.normalized);
        // 99 is a result no case expects, so a value that was never written cannot pass.
        float sound = 99, music = 99;
        ASSERT_TRUE(mixer->GetFloat("SoundVolume", sound));
        ASSERT_TRUE(mixer->GetFloat("MusicVolume", music));
        EXPECT_NEAR(sound, c.decibels, 1e-3) << c.normalized;
        EXPECT_NEAR(music, c.decibels, 1e-3) << c.normalized;
    }
    float master = 99;
    mixer->GetFloat("MasterVolume", master);
    // The sound and music settings leave the master volume where it was.
    EXPECT_EQ(master, 0);
}

TEST_F(AudioManagerTest, RandomPlaysSkipMissingNamesAndEmptyClipLists) {
    int played = 0;
    for (int i = 0; i < 200; ++i) {
        const int before = Source(3).OneShotsPlaying();
        manager->Play2RandomSounds("Merge", "NoSuchSound");
        // Earlier one-shots are still sounding, so each call is judged by how much the count
        // grows.
        played += Source(3).OneShotsPlaying() - before;
    }
    // One of the two names is picked per call and the missing one plays nothing. Even odds give
    // about 100 of 200, with a spread near 7, so the limits of 60 and 140 are very unlikely to be
    // crossed by chance.
    EXPECT_GT(played, 60);
    EXPECT_LT(played, 140);

    manager->PlayRandom("ButtonPress");  // no clip list
    EXPECT_EQ(Source(0).OneShotsPlaying(), 0);
    // Row and source get different pitches, so the check below would notice the row's pitch being
    // copied or the source being reset to 1.
    manager->sounds[3].pitch = 1.5f;
    Source(3).pitch = 1.25f;
    manager->PlayRandom("Merge", {0, 0, 7});
    EXPECT_EQ(Source(3).pitch, 1.25f);  // a random clip leaves the pitch alone
    EXPECT_EQ(manager->sounds[3].gameObj->worldPosition(), glm::vec3(0, 0, 7));
}

TEST_F(AudioManagerTest, UnknownNamesChangeNothing) {
    const glm::vec3 where = manager->sounds[0].gameObj->worldPosition();
    // Differs from the row's name in case alone, so names must match exactly.
    manager->Play("buttonpress", {9, 9, 9}, true);
    manager->Play("Nope", 2.0f, {9, 9, 9}, false);
    manager->PlayRandom("Nope", {9, 9, 9});
    manager->Pause("Nope");
    manager->Stop("Nope", true);
    for (std::size_t row = 0; row < manager->sounds.size(); ++row) {
        EXPECT_EQ(Source(row).OneShotsPlaying(), 0);
        EXPECT_FALSE(Source(row).IsPlaying());
        EXPECT_FALSE(Source(row).mute);
    }
    // The position passed with an unknown name must not move another sound's node.
    EXPECT_EQ(manager->sounds[0].gameObj->worldPosition(), where);
}

}  // namespace
}  // namespace rollworks::testing
