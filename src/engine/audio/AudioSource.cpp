/*
 * Turns the component's fields into backend parameters and forwards play control to the current
 * backend. The calls go through Id(), which opens a source on demand and again after the backend
 * was replaced. Starting a sound pushes the parameters first, then looks the clip up by name and
 * hands it over.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Node.h"
#include "engine/core/Reflect.h"

namespace rollworks {

namespace {

// NaN needs its own branch because std::clamp would return it unchanged.
float Clamped(float value, float low, float high, float fallback) {
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

}  // namespace

AudioSource::~AudioSource() {
    // An id from an earlier backend is dropped, since the same number may belong to another source
    // on the current one.
    if (id_ != 0 && generation_ == AudioDevice::Generation()) AudioDevice::Backend().DestroySource(id_);
}

AudioSourceId AudioSource::Id() const {
    if (id_ == 0 || generation_ != AudioDevice::Generation()) {
        id_ = AudioDevice::Backend().CreateSource();
        generation_ = AudioDevice::Generation();
    }
    return id_;
}

// Only the volume is limited to 0..1, not the product: volume 0.5 through a mixer gain of 10 gives
// 5. A NaN volume becomes silence, while a NaN pitch becomes normal speed.
AudioSourceParams AudioSource::CurrentParams() const {
    AudioSourceParams p;
    const float mixerGain = outputMixer ? outputMixer->GroupGain(outputGroup) : 1;
    p.gain = mute ? 0 : Clamped(volume, 0, 1, 0) * mixerGain;
    p.pitch = Clamped(pitch, -3, 3, 1);
    p.loop = loop;
    p.spatialBlend = Clamped(spatialBlend, 0, 1, 0);
    p.minDistance = Clamped(minDistance, 0, 1e6f, 1);
    // Keeps the range from inverting: a minimum of 10 with a maximum of 5 gives 10 for both.
    p.maxDistance = std::max(p.minDistance, Clamped(maxDistance, 0, 1e6f, 500));
    p.position = node().worldPosition();
    return p;
}

void AudioSource::Sync() {
    AudioDevice::Backend().SetParams(Id(), CurrentParams());
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    // The voice must start with this frame's gain and position, not those of the last push.
    Sync();
    AudioDevice::Backend().Play(Id(), AudioClipLibrary::Find(clip));
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    Sync();
    AudioDevice::Backend().PlayOneShot(Id(), AudioClipLibrary::Find(clipName), Clamped(volumeScale, 0, 1, 0));
}

void AudioSource::Pause() {
    AudioDevice::Backend().Pause(Id());
}
void AudioSource::UnPause() {
    AudioDevice::Backend().UnPause(Id());
}
void AudioSource::Stop() {
    AudioDevice::Backend().Stop(Id());
}
// Even this query opens a source if none exists on the current backend, which is why the id fields
// are mutable.
bool AudioSource::IsPlaying() const {
    return AudioDevice::Backend().IsPlaying(Id());
}
int AudioSource::OneShotsPlaying() const {
    return AudioDevice::Backend().OneShotsPlaying(Id());
}

void AudioSource::SetOutput(AudioMixer& mixer, std::string group) {
    outputMixer = &mixer;
    outputGroup = std::move(group);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Reflect(Fields& f) {
    f("clip", clip);
    f("volume", volume);
    f("pitch", pitch);
    f("loop", loop);
    f("mute", mute);
    f("spatialBlend", spatialBlend);
    f("minDistance", minDistance);
    f("maxDistance", maxDistance);
    f("outputMixer", outputMixer);
    f("outputGroup", outputGroup);
    f("playOnAwake", playOnAwake);
    f.Method("Play", &AudioSource::Play);
    f.Method("Pause", &AudioSource::Pause);
    f.Method("UnPause", &AudioSource::UnPause);
    f.Method("Stop", &AudioSource::Stop);
}

}  // namespace rollworks
