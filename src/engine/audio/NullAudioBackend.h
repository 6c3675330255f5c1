// A backend that plays nothing but keeps exact play state: a voice ends once it has played its
// clip's length at its pitch, counted in real seconds (sound does not slow down with the game's
// time scale). Looping voices run until stopped; pitch 0 holds a voice where it is.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace rollworks {

class NullAudioBackend : public AudioBackend {
public:
    AudioSourceId CreateSource() override;
    void DestroySource(AudioSourceId source) override;
    void SetParams(AudioSourceId source, const AudioSourceParams& params) override;
    void Play(AudioSourceId source, std::shared_ptr<const AudioClip> clip) override;
    void PlayOneShot(AudioSourceId source, std::shared_ptr<const AudioClip> clip, float volumeScale) override;
    void Pause(AudioSourceId source) override;
    void UnPause(AudioSourceId source) override;
    void Stop(AudioSourceId source) override;
    bool IsPlaying(AudioSourceId source) const override;
    int OneShotsPlaying(AudioSourceId source) const override;
    void SetListener(const AudioListenerParams& listener) override;
    void Update(float realSeconds) override;

    // Seconds into its clip the main voice is, for tests.
    double PlaybackPosition(AudioSourceId source) const;
    const AudioSourceParams* Params(AudioSourceId source) const;
    const AudioListenerParams& listener() const { return listener_; }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;
    };
    struct Source {
        AudioSourceParams params;
        Voice main;
        bool mainActive = false;
        std::vector<Voice> oneShots;
        bool paused = false;
    };

    Source* Find(AudioSourceId source);
    const Source* Find(AudioSourceId source) const;

    std::unordered_map<AudioSourceId, Source> sources_;
    AudioSourceId next_ = 1;
    AudioListenerParams listener_;
};

}  // namespace rollworks
