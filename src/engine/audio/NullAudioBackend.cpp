/*
 * Simulates playback by moving a position in seconds through each clip, without producing sound.
 * Play and PlayOneShot set up voices, and Update moves them on and retires those that reach their
 * end. One pause flag per source covers its main voice and its one-shots. Calls with an unknown id
 * change nothing and queries answer with zero, false or null.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace rollworks {

namespace {

// Advances a voice; false once a non-looping voice has played to its end.
bool Advance(double& position, double length, double step, bool loop) {
    position += step;
    if (position < length) return true;
    // The length check also keeps a zero length away from fmod, which would give NaN.
    if (!loop || length <= 0) return false;
    // At length 2, position 1.9 and step 0.3 the voice goes on from 0.2. The remainder also covers
    // a step longer than the whole clip.
    position = std::fmod(position, length);
    return true;
}

}  // namespace

AudioSourceId NullAudioBackend::CreateSource() {
    // Ids start at 1, which leaves 0 free to mean "no source yet" in AudioSource.
    const AudioSourceId id = next_++;
    sources_[id] = Source{};
    return id;
}

void NullAudioBackend::DestroySource(AudioSourceId source) {
    sources_.erase(source);
}

void NullAudioBackend::SetParams(AudioSourceId source, const AudioSourceParams& params) {
    if (Source* s = Find(source)) s->params = params;
}

void NullAudioBackend::Play(AudioSourceId source, std::shared_ptr<const AudioClip> clip) {
    Source* s = Find(source);
    if (!s) return;
    s->paused = false;
    // Must come before the move on the next line, which leaves `clip` empty. Update relies on an
    // active main voice having a clip.
    s->mainActive = clip && clip->frameCount() > 0;
    s->main = Voice{std::move(clip), 0};
}

void NullAudioBackend::PlayOneShot(AudioSourceId source, std::shared_ptr<const AudioClip> clip, float) {
    Source* s = Find(source);
    if (!s || !clip || clip->frameCount() == 0) return;
    s->oneShots.push_back(Voice{std::move(clip), 0});
}

void NullAudioBackend::Pause(AudioSourceId source) {
    if (Source* s = Find(source)) s->paused = true;
}

void NullAudioBackend::UnPause(AudioSourceId source) {
    if (Source* s = Find(source)) s->paused = false;
}

void NullAudioBackend::Stop(AudioSourceId source) {
    if (Source* s = Find(source)) {
        s->mainActive = false;
        s->main = {};
        s->oneShots.clear();
        // Without this, one-shots started after a pause and a stop would stay frozen.
        s->paused = false;
    }
}

bool NullAudioBackend::IsPlaying(AudioSourceId source) const {
    const Source* s = Find(source);
    return s && s->mainActive && !s->paused;
}

int NullAudioBackend::OneShotsPlaying(AudioSourceId source) const {
    const Source* s = Find(source);
    return s && !s->paused ? static_cast<int>(s->oneShots.size()) : 0;
}

void NullAudioBackend::SetListener(const AudioListenerParams& listener) {
    listener_ = listener;
}

void NullAudioBackend::Update(float realSeconds) {
    for (auto& [id, s] : sources_) {
        if (s.paused) continue;
        // The sign of the pitch is ignored: at pitch -2 a frame of 0.1 seconds advances the voice
        // by 0.2.
        const double step = static_cast<double>(realSeconds) * std::abs(s.params.pitch);
        if (s.mainActive) s.mainActive = Advance(s.main.position, s.main.clip->length(), step, s.params.loop);
        // The predicate does the advancing as well as the test; erase_if calls it exactly once per
        // voice.
        std::erase_if(s.oneShots,
                      [&](Voice& v) { return !Advance(v.position, v.clip->length(), step, /*loop=*/false); });
    }
}

double NullAudioBackend::PlaybackPosition(AudioSourceId source) const {
    const Source* s = Find(source);
    return s && s->mainActive ? s->main.position : 0;
}

// The pointer stays valid while other sources come and go, but not after this one is destroyed.
const AudioSourceParams* NullAudioBackend::Params(AudioSourceId source) const {
    const Source* s = Find(source);
    return s ? &s->params : nullptr;
}

NullAudioBackend::Source* NullAudioBackend::Find(AudioSourceId source) {
    auto it = sources_.find(source);
    return it == sources_.end() ? nullptr : &it->second;
}

const NullAudioBackend::Source* NullAudioBackend::Find(AudioSourceId source) const {
    auto it = sources_.find(source);
    return it == sources_.end() ? nullptr : &it->second;
}

}  // namespace rollworks
