/*
 * Turns the engine's source parameters into OpenAL state. The factory opens the device and context
 * and hands both to the backend, which closes them at its end. Each engine source keeps its
 * parameters and its one-shot voices; Apply combines these with the stored listener into gain,
 * pitch and pan, and Set passes on the changes. SetListener only stores, so a moved listener is
 * heard at the next Apply, at the latest in Update, which also gives finished voices back to the
 * pool.
 */
#include "app/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/audio/NullAudioBackend.h"

namespace rollworks {

namespace {

// Enough for every cue of a busy moment; beyond it the oldest one-shot is cut short.
constexpr std::size_t kOneShotVoices = 32;
// OpenAL refuses a pitch of 0; this is as slow as it gets.
constexpr float kMinPitch = 0.01f;

// Between calls each pool voice is in exactly one place, free_ or the oneShots of one source, so
// two sounds cannot share a voice.
class OpenAlAudioBackend : public AudioBackend {
public:
    // `context` must be current already: the al calls here and in the other methods act on the
    // current context.
    OpenAlAudioBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        // Apply puts the distance into the gain itself; with a model of OpenAL's own it would
        // count twice.
        alDistanceModel(AL_NONE);
        pool_.resize(kOneShotVoices);
        alGenSources(static_cast<ALsizei>(pool_.size()), pool_.data());
        for (ALuint voice : pool_) {
            // Positions count from the listener, so OpenAL's own listener can stay at the origin
            // and Apply hands over plain offsets.
            alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
            free_.push_back(voice);
        }
    }

    // The order matters: OpenAL refuses to delete a buffer still attached to a source, a context
    // must not be current when it is destroyed, and a device does not close while it has a
    // context.
    ~OpenAlAudioBackend() override {
        for (auto& [id, s] : sources_) alDeleteSources(1, &s.main);
        alDeleteSources(static_cast<ALsizei>(pool_.size()), pool_.data());
        for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    AudioSourceId CreateSource() override {
        Source s;
        alGenSources(1, &s.main);
        alSourcei(s.main, AL_SOURCE_RELATIVE, AL_TRUE);
        // Ids count up from 1, so the id of a destroyed source finds nothing later instead of
        // reaching a newer source.
        const AudioSourceId id = next_++;
        sources_.emplace(id, std::move(s));
        return id;
    }

    void DestroySource(AudioSourceId id) override {
        Source* s = Find(id);
        if (!s) return;
        // Gives the one-shot voices back first; erased along with the source, they would be lost
        // to the pool.
        Stop(id);
        // OpenAL may give the same name to a later source. With the old entry left here, Set would
        // skip values the new source was never given.
        applied_.erase(s->main);
        alDeleteSources(1, &s->main);
        sources_.erase(id);
    }

    void SetParams(AudioSourceId id, const AudioSourceParams& params) override {
        if (Source* s = Find(id)) {
            s->params = params;
            Apply(*s);
        }
    }

    // A null or empty clip still stops what was playing and leaves the source without a buffer.
    void Play(AudioSourceId id, std::shared_ptr<const AudioClip> clip) override {
        Source* s = Find(id);
        if (!s) return;
        // OpenAL refuses to change the buffer of a playing or paused source, so the stop comes
        // first.
        alSourceStop(s->main);
        alSourcei(s->main, AL_BUFFER, 0);
        // Playing lifts a pause from the whole source, its one-shots included.
        ResumeOneShots(*s);
        const ALuint buffer = BufferFor(clip);
        if (buffer == 0) return;
        alSourcei(s->main, AL_BUFFER, static_cast<ALint>(buffer));
        // Before the start, so the first samples already have the right gain and place.
        Apply(*s);
        alSourcePlay(s->main);
    }

    void PlayOneShot(AudioSourceId id, std::shared_ptr<const AudioClip> clip, float volumeScale) override {
        Source* s = Find(id);
        const ALuint buffer = BufferFor(clip);
        if (!s || buffer == 0) return;
        // May cut a one-shot of this same source. `s` stays valid, since only its list changes and
        // not the map.
        Voice voice{TakeVoice(), volumeScale};
        // Set on the voice directly, because Apply passes no loop value for one-shots.
        alSourcei(voice.source, AL_LOOPING, AL_FALSE);
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
        // Listed before Apply, which reaches only the voices in the list.
        s->oneShots.push_back(voice);
        Apply(*s);
        alSourcePlay(voice.source);
    }

    void Pause(AudioSourceId id) override {
        Source* s = Find(id);
        if (!s) return;
        if (State(s->main) == AL_PLAYING) alSourcePause(s->main);
        for (const Voice& v : s->oneShots)
            if (State(v.source) == AL_PLAYING) alSourcePause(v.source);
    }

    void UnPause(AudioSourceId id) override {
        Source* s = Find(id);
        if (!s) return;
        // Playing a paused source resumes it, but playing a stopped one would start it over, so
        // only paused ones are touched.
        if (State(s->main) == AL_PAUSED) alSourcePlay(s->main);
        ResumeOneShots(*s);
    }

    void Stop(AudioSourceId id) override {
        Source* s = Find(id);
        if (!s) return;
        alSourceStop(s->main);
        for (const Voice& v : s->oneShots) Release(v.source);
        s->oneShots.clear();
    }

    // A paused source counts as not playing; OneShotsPlaying treats voices the same way.
    bool IsPlaying(AudioSourceId id) const override {
        const Source* s = Find(id);
        return s && State(s->main) == AL_PLAYING;
    }

    int OneShotsPlaying(AudioSourceId id) const override {
        const Source* s = Find(id);
        if (!s) return 0;
        return static_cast<int>(std::count_if(s->oneShots.begin(), s->oneShots.end(),
                                              [](const Voice& v) { return State(v.source) == AL_PLAYING; }));
    }

    void SetListener(const AudioListenerParams& listener) override { listener_ = listener; }

    void Update(float) override {
        for (auto& [id, s] : sources_) {
            std::erase_if(s.oneShots, [this](const Voice& v) {
                // A paused voice is not stopped, so it keeps its place until UnPause, Play or
                // Stop.
                if (State(v.source) != AL_STOPPED) return false;
                Release(v.source);
                return true;
            });
            // Done for sources with unchanged parameters too, since the listener may have moved.
            Apply(s);
        }
    }

private:
    struct Voice {
        ALuint source;
        // Kept for the voice's whole life, because Apply works out its gain anew each time.
        float volumeScale;
    };
    struct Source {
        ALuint main = 0;
        AudioSourceParams params;
        std::vector<Voice> oneShots;
    };
    // Entries stay until the backend ends. If a clip were freed, another could get its address and
    // be played with the wrong buffer.
    struct BufferEntry {
        std::shared_ptr<const AudioClip> clip;  // keeps the key's clip alive
        ALuint buffer;
    };

    static ALint State(ALuint source) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }

    static void ResumeOneShots(const Source& s) {
        for (const Voice& v : s.oneShots)
            if (State(v.source) == AL_PAUSED) alSourcePlay(v.source);
    }

    Source* Find(AudioSourceId id) {
        auto it = sources_.find(id);
        return it == sources_.end() ? nullptr : &it->second;
    }
    const Source* Find(AudioSourceId id) const {
        auto it = sources_.find(id);
        return it == sources_.end() ? nullptr : &it->second;
    }

    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        if (!clip || clip->frameCount() == 0) return 0;
        if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.buffer;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        // Whole frames only, in samples: 1000 stereo frames give 2000 samples, or 4000 bytes.
        const std::size_t usable = clip->frameCount() * static_cast<std::size_t>(clip->channels());
        alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip->samples().data(),
                     static_cast<ALsizei>(usable * sizeof(std::int16_t)), clip->sampleRate());
        buffers_.emplace(clip.get(), BufferEntry{clip, buffer});
        return buffer;
    }

    ALuint TakeVoice() {
        if (free_.empty()) {
            // Every voice is busy: cut the oldest one-shot of whichever source holds one.
            for (auto& [id, s] : sources_)
                if (!s.oneShots.empty()) {
                    Release(s.oneShots.front().source);
                    // Taken off its old owner's list, or that source would go on steering a voice
                    // that now plays another's sound.
                    s.oneShots.erase(s.oneShots.begin());
                    break;
                }
        }
        // Not empty here: with no voice free, all are in one-shot lists, so the loop above has
        // released one.
        const ALuint voice = free_.back();
        free_.pop_back();
        return voice;
    }

    // The voice's entry in applied_ stays, since the OpenAL source lives on and keeps those values
    // for its next sound.
    void Release(ALuint voice) {
        alSourceStop(voice);
        alSourcei(voice, AL_BUFFER, 0);
        free_.push_back(voice);
    }

    // Gain with distance attenuation, and the position relative to the listener for panning.
    void Apply(const Source& s) {
        const AudioSourceParams& p = s.params;
        // Undoing the listener's rotation turns the world offset into the listener's own axes, so
        // left and right follow where it faces.
        const glm::vec3 offset = glm::inverse(listener_.rotation) * (p.position - listener_.position);
        const float distance = glm::length(offset);
        float attenuation = 1;
        // With minDistance 2 and maxDistance 20, a distance of 10 gives 0.2, and 50 gives 2/20 =
        // 0.1, the floor. A minDistance of 0 has no such curve: anything away from the listener is
        // silent.
        if (distance > p.minDistance && p.minDistance > 0)
            attenuation = p.minDistance / std::min(distance, p.maxDistance);
        else if (distance > p.minDistance)
            attenuation = 0;
        // The blend moves between full gain and the attenuated one: attenuation 0.2 at blend 0.5
        // gives 1 - 0.8 * 0.5 = 0.6 of the gain.
        const float gain = p.gain * (1 + (attenuation - 1) * p.spatialBlend);
        const glm::vec3 pan = p.spatialBlend > 0 ? offset * p.spatialBlend : glm::vec3(0);
        // A negative pitch plays forwards at its size, -1.5 as 1.5, and 0 becomes 0.01.
        const float pitch = std::max(std::abs(p.pitch), kMinPitch);

        Set(s.main, gain, pitch, pan, p.loop ? AL_TRUE : AL_FALSE);
        for (const Voice& v : s.oneShots) Set(v.source, gain * v.volumeScale, pitch, pan, std::nullopt);
    }

    // Hands OpenAL only the values that changed since the last frame: most stay the same, and
    // some implementations (Web Audio's) do real work on every call, a pitch rescheduling the
    // source's sound.
    void Set(ALuint source, float gain, float pitch, glm::vec3 pan, std::optional<ALint> loop) {
        // A source seen for the first time gets a fresh entry here, whose values equal nothing, so
        // all of them are sent.
        Applied& last = applied_[source];
        if (gain != last.gain) alSourcef(source, AL_GAIN, last.gain = gain);
        if (pitch != last.pitch) alSourcef(source, AL_PITCH, last.pitch = pitch);
        if (loop && *loop != last.loop) alSourcei(source, AL_LOOPING, last.loop = *loop);
        if (pan != last.pan) {
            last.pan = pan;
            alSource3f(source, AL_POSITION, pan.x, pan.y, pan.z);
        }
    }

    // What was last handed to an OpenAL source; NaN (never equal) until the first time.
    struct Applied {
        float gain = std::numeric_limits<float>::quiet_NaN();
        float pitch = std::numeric_limits<float>::quiet_NaN();
        // Neither AL_TRUE nor AL_FALSE, so the first loop value is always sent.
        ALint loop = -1;
        glm::vec3 pan{std::numeric_limits<float>::quiet_NaN()};
    };

    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<AudioSourceId, Source> sources_;
    std::unordered_map<const AudioClip*, BufferEntry> buffers_;
    std::unordered_map<ALuint, Applied> applied_;
    std::vector<ALuint> pool_;
    std::vector<ALuint> free_;
    AudioSourceId next_ = 1;
    AudioListenerParams listener_;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateOpenAlAudioBackendOrNull() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return std::make_unique<NullAudioBackend>();
    ALCcontext* context = alcCreateContext(device, nullptr);
    // A context can exist and still not become current; it is then destroyed before its device is
    // closed.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return std::make_unique<NullAudioBackend>();
    }
    return std::make_unique<OpenAlAudioBackend>(device, context);
}

}  // namespace rollworks
