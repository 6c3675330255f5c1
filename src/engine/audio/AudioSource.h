// A sound emitter on a node: a clip with volume, pitch, loop and mute, placed in 3D by the
// node's world position (blended with plain 2D sound by spatialBlend), sent to a mixer group.
// It plays its clip on one main voice and one-shots on extra voices that overlap it.
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rollworks {

class AudioMixer;

class AudioSource : public Behaviour {
public:
    std::string clip;  // a clip name of the clip library
    float volume = 1;  // 0..1
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    Ref<AudioMixer> outputMixer;
    std::string outputGroup;
    bool playOnAwake = false;  // plays the clip whenever the source is enabled

    ~AudioSource() override;

    // Starts the clip from its start (also after a pause). Does nothing on an inactive source.
    void Play();
    // Plays `clipName` once over whatever the source plays, at volume x volumeScale.
    void PlayOneShot(std::string_view clipName, float volumeScale = 1);
    void Pause();
    void UnPause();
    // Ends the clip and every one-shot.
    void Stop();
    // The clip plays: not paused, stopped or finished. One-shots do not count.
    bool IsPlaying() const;
    int OneShotsPlaying() const;

    void SetOutput(AudioMixer& mixer, std::string group);
    // What the backend is told about this source, from its fields and its node.
    AudioSourceParams CurrentParams() const;
    // Pushes CurrentParams() to the backend (every frame, and before every play).
    void Sync();
    // The source's id on the current backend, opened on first use.
    AudioSourceId Id() const;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    mutable AudioSourceId id_ = 0;
    mutable std::uint64_t generation_ = 0;
};

}  // namespace rollworks
