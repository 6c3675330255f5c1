/*
 * Gives each authored sound its own node and audio source at creation, then serves play, pause and
 * stop requests by name. A request looks up the sound, optionally moves its node, sets a freshly
 * varied volume on the source and starts the clip; unknown names are ignored. The source keeps its
 * pitch, position and mute flag between plays, so one call can affect the next. Volume settings
 * bypass the sources and go to the mixer as decibels.
 */
#include "game/feedback/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"

namespace rollworks {

namespace {

// The engine's range of a variation of total width `variance` around 0.
float Variation(float variance) {
    // A variance of 0.2 gives an offset between -0.1 and 0.1, so a volume of 0.5 ends up between
    // 0.45 and 0.55.
    return Random::Range(-0.5f * variance, 0.5f * variance);
}

// The random choice of PlayRandom draws from its own generator, so that it leaves the
// engine's seeded sequence (and with it a seeded run) as it is.
std::size_t RandomIndex(std::size_t count) {
    // Static, so it is seeded once and then advances from call to call. The count must be at least
    // 1, because 0 - 1 would wrap around to a huge upper bound.
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(generator);
}

// The group the sound effects go to: the one that the sound volume parameter drives, so the
// sound setting reaches them; the mixer's default group when it has none.
std::string SoundGroup(const AudioMixer& mixer) {
    for (const AudioMixer::Group& group : mixer.groups)
        if (group.volumeParameter == AudioManager::SOUND_VOLUME) return group.name;
    return mixer.OutputGroup();
}

}  // namespace

void AudioManager::OnCreate() {
    Singleton<AudioManager>::OnCreate();
    // Only rows present at this point get a source; FindSound treats a row without one as missing.
    for (Sound& sound : sounds) CreateSource(sound);
}

void AudioManager::CreateSource(Sound& sound) {
    // Made at the world origin and then put under the parent, as a new node stands.
    Node& soundNode = node().scene().CreateNode(sound.name + "_AudioSource");
    soundNode.SetParent(sfxNodesParent.get(), true);
    sound.gameObj = &soundNode;
    AudioSource& source = soundNode.AddComponent<AudioSource>();
    sound.source = &source;
    // Clip, loop and blend are copied once here, so a later change to the row's loop flag does not
    // reach the source.
    source.clip = sound.clip;
    source.loop = sound.loop;
    source.spatialBlend = sound.spatialBlend;
    if (soundAudioSource) {
        source.maxDistance = soundAudioSource->maxDistance;
        source.minDistance = soundAudioSource->minDistance;
    }
    if (mainMixer) source.SetOutput(*mainMixer, SoundGroup(*mainMixer));
}

Sound* AudioManager::FindSound(std::string_view name) {
    const auto found = std::find_if(sounds.begin(), sounds.end(), [name](const Sound& s) { return s.name == name; });
    // A row returned from here has a source, which is why callers use it without a check.
    return found == sounds.end() || !found->source ? nullptr : &*found;
}

void AudioManager::Play(std::string_view sound, bool oneShot) {
    if (Sound* s = FindSound(sound)) PlaySound(*s, 1, nullptr, oneShot);
}

void AudioManager::Play(std::string_view sound, const glm::vec3& position, bool oneShot) {
    if (Sound* s = FindSound(sound)) PlaySound(*s, 1, &position, oneShot);
}

void AudioManager::Play(std::string_view sound, float pitch, const glm::vec3& position, bool oneShot) {
    Sound* s = FindSound(sound);
    if (!s) return;
    // Stored in the row as well, so later plays through PlayOnceVaried vary around this pitch
    // instead of the authored one.
    s->pitch = pitch;
    PlaySound(*s, pitch, &position, oneShot);
}

void AudioManager::PlaySound(Sound& sound, float pitch, const glm::vec3* position, bool oneShot) {
    MoveTo(sound, position);
    ApplyVolumeVariation(sound);
    AudioSource& source = *sound.source;
    source.pitch = pitch;
    if (oneShot) {
        source.PlayOneShot(sound.clip);
        return;
    }
    // A looping sound that already runs keeps running; anything else starts from the top.
    if (!sound.loop || !source.IsPlaying()) source.Play();
}

void AudioManager::Play2RandomSounds(std::string_view s1, std::string_view s2) {
    // The choice is made before the lookup: if the chosen name is unknown nothing plays, with no
    // fallback to the other.
    if (Sound* s = FindSound(Random::Range(0, 2) == 0 ? s1 : s2)) PlayOnceVaried(*s, nullptr);
}

void AudioManager::Play2RandomSounds(std::string_view s1, std::string_view s2, const glm::vec3& position) {
    if (Sound* s = FindSound(Random::Range(0, 2) == 0 ? s1 : s2)) PlayOnceVaried(*s, &position);
}

void AudioManager::PlayOnceVaried(Sound& sound, const glm::vec3* position) {
    MoveTo(sound, position);
    ApplyVolumeVariation(sound);
    // With a pitch of 1 and a pitch variance of 0.2 the result lies between 0.9 and 1.1.
    sound.source->pitch = sound.pitch * (1 + Variation(sound.pitchVariance));
    sound.source->PlayOneShot(sound.clip);
}

void AudioManager::PlayRandom(std::string_view name) {
    PlayRandomClip(name, nullptr);
}

void AudioManager::PlayRandom(std::string_view name, const glm::vec3& position) {
    PlayRandomClip(name, &position);
}

void AudioManager::PlayRandomClip(std::string_view name, const glm::vec3* position) {
    Sound* s = FindSound(name);
    // The empty check also protects RandomIndex, which needs at least one clip.
    if (!s || s->clipsArray.empty()) return;
    MoveTo(*s, position);
    const std::size_t index = RandomIndex(s->clipsArray.size());
    ApplyVolumeVariation(*s);
    // Pitch is not set on this path, so the clip plays at whatever pitch the last play left on the
    // source.
    s->source->PlayOneShot(s->clipsArray[index]);
}

void AudioManager::Pause(std::string_view sound) {
    if (Sound* s = FindSound(sound)) s->source->Pause();
}

void AudioManager::Stop(std::string_view sound, bool mute) {
    Sound* s = FindSound(sound);
    if (!s) return;
    // The flag outlasts the stop. No play method resets it, so a sound stopped with mute stays
    // silent until a Stop with false or SetMute(false).
    s->source->mute = mute;
    s->source->Stop();
}

void AudioManager::SetMute(bool val) {
    for (AudioSource* source : node().scene().FindAll<AudioSource>()) source->mute = val;
}

float AudioManager::NormalizedToDecibels(float valueNormalized) {
    // 1 gives 0 dB, 0.5 about -6 dB, and 0 is raised to 0.001 and gives -60 dB. Without the floor,
    // log10(0) would be negative infinity.
    return 20 * std::log10(std::max(valueNormalized, MIXER_MIN_VALUE));
}

void AudioManager::SetSoundVolume(float valueNormalized) {
    if (mainMixer) mainMixer->SetFloat(SOUND_VOLUME, NormalizedToDecibels(valueNormalized));
}

void AudioManager::SetMusicVolume(float valueNormalized) {
    if (mainMixer) mainMixer->SetFloat(MUSIC_VOLUME, NormalizedToDecibels(valueNormalized));
}

void AudioManager::ApplyVolumeVariation(Sound& sound) {
    // Computed from the row's volume, not the source's current one, so variations do not pile up
    // over repeated plays.
    sound.source->volume = sound.volume * (1 + Variation(sound.volumeVariance));
}

void AudioManager::MoveTo(Sound& sound, const glm::vec3* position) {
    // Without a position the node stays where the last positioned play left it.
    if (position && sound.gameObj) sound.gameObj->SetWorldPosition(*position);
}

void AudioManager::Reflect(Fields& f) {
    f("sounds", sounds);
    f("mainMixer", mainMixer);
    f("soundAudioSource", soundAudioSource);
    f("musicAudioSource", musicAudioSource);
    f("sfxNodesParent", sfxNodesParent);
    f.Method("SetSoundVolume", &AudioManager::SetSoundVolume);
    f.Method("SetMusicVolume", &AudioManager::SetMusicVolume);
    f.Method("SetMute", &AudioManager::SetMute);
}

}  // namespace rollworks
