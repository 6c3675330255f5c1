// What plays sound: the engine's audio sources talk to one backend through this interface.
// The app uses OpenAL Soft; headless runs and tests use the null backend, which keeps the same
// play state without making a sound.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace rollworks {

using AudioSourceId = std::uint32_t;

// Everything about a source that may change while it plays, pushed once per frame.
struct AudioSourceParams {
    float gain = 1;  // volume x mixer group gain; 0 while muted
    float pitch = 1;
    bool loop = false;
    float spatialBlend = 0;   // 0 plain 2D, 1 fully positioned
    float minDistance = 1;    // full loudness up to here
    float maxDistance = 500;  // attenuation stops here
    glm::vec3 position{0, 0, 0};
};

struct AudioListenerParams {
    glm::vec3 position{0, 0, 0};
    glm::quat rotation{1, 0, 0, 0};
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual AudioSourceId CreateSource() = 0;
    virtual void DestroySource(AudioSourceId source) = 0;
    virtual void SetParams(AudioSourceId source, const AudioSourceParams& params) = 0;

    // Plays `clip` from its start on the source's main voice, replacing what that voice
    // played, and resumes a paused source.
    virtual void Play(AudioSourceId source, std::shared_ptr<const AudioClip> clip) = 0;
    // Plays `clip` once on an extra voice of the source, over whatever it plays already.
    virtual void PlayOneShot(AudioSourceId source, std::shared_ptr<const AudioClip> clip, float volumeScale) = 0;
    // Pause holds every voice of the source where it is; UnPause goes on from there.
    virtual void Pause(AudioSourceId source) = 0;
    virtual void UnPause(AudioSourceId source) = 0;
    // Ends every voice of the source.
    virtual void Stop(AudioSourceId source) = 0;
    // The main voice plays (not paused, not finished).
    virtual bool IsPlaying(AudioSourceId source) const = 0;
    // One-shot voices of the source still sounding.
    virtual int OneShotsPlaying(AudioSourceId source) const = 0;

    virtual void SetListener(const AudioListenerParams& listener) = 0;
    // Advances playback by `realSeconds` (finished voices end).
    virtual void Update(float realSeconds) = 0;
};

}  // namespace rollworks
