// The one place the game plays its sound effects through: a table of named sounds, each with
// its own node and audio source under a common parent, played by name with a little random
// variation of loudness (and for some plays of pitch); it also turns normalised volume
// settings into the main mixer's decibels and mutes or unmutes all sound at once.
#pragma once

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/feedback/Sound.h"

namespace rollworks {

class AudioMixer;
class AudioSource;
class Node;

class AudioManager : public Singleton<AudioManager> {
public:
    static constexpr const char* MASTER_VOLUME = "MasterVolume";  // reserved in the mixer; never set
    static constexpr const char* SOUND_VOLUME = "SoundVolume";
    static constexpr const char* MUSIC_VOLUME = "MusicVolume";
    static constexpr float MIXER_MIN_VALUE = 0.001f;

    std::vector<Sound> sounds;
    Ref<AudioMixer> mainMixer;
    Ref<AudioSource> soundAudioSource;  // template of the 3D distances of the created sources
    Ref<AudioSource> musicAudioSource;
    Ref<Node> sfxNodesParent;

    // Plays where the sound's node stands, at pitch 1.
    void Play(std::string_view sound, bool oneShot);
    // Moves the sound's node to `position` first.
    void Play(std::string_view sound, const glm::vec3& position, bool oneShot);
    // Keeps `pitch` as the sound's pitch and plays at exactly that pitch.
    void Play(std::string_view sound, float pitch, const glm::vec3& position, bool oneShot);
    // Plays one of the two, chosen with equal chance, once, with loudness and pitch variation.
    void Play2RandomSounds(std::string_view s1, std::string_view s2);
    void Play2RandomSounds(std::string_view s1, std::string_view s2, const glm::vec3& position);
    // Plays one clip of the sound's clipsArray, chosen at random, once.
    void PlayRandom(std::string_view name);
    void PlayRandom(std::string_view name, const glm::vec3& position);
    void Pause(std::string_view sound);
    // Sets the sound's own mute flag to `mute`, then stops it.
    void Stop(std::string_view sound, bool mute);
    // Sets the mute flag of every audio source on an active node of the scene.
    void SetMute(bool val);
    void SetSoundVolume(float valueNormalized);
    void SetMusicVolume(float valueNormalized);

    // The first row of the table named `name`, or nullptr.
    Sound* FindSound(std::string_view name);
    // 20 log10 of the value, with everything at or below MIXER_MIN_VALUE as its floor.
    static float NormalizedToDecibels(float valueNormalized);

    void OnCreate() override;
    void Reflect(Fields& f) override;

private:
    void CreateSource(Sound& sound);
    void PlaySound(Sound& sound, float pitch, const glm::vec3* position, bool oneShot);
    void PlayOnceVaried(Sound& sound, const glm::vec3* position);
    void PlayRandomClip(std::string_view name, const glm::vec3* position);
    static void ApplyVolumeVariation(Sound& sound);
    static void MoveTo(Sound& sound, const glm::vec3* position);
};

}  // namespace rollworks
