/*
 * Holds the process's one backend and a counter that rises with each replacement, so a stored
 * source id can be matched to its backend.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/NullAudioBackend.h"

namespace rollworks {

namespace {

struct DeviceState {
    std::unique_ptr<AudioBackend> backend;
    std::uint64_t generation = 1;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

}  // namespace

AudioBackend& AudioDevice::Backend() {
    DeviceState& state = State();
    // Installing a null pointer ends up here as well: the next call falls back to the null
    // backend.
    if (!state.backend) state.backend = std::make_unique<NullAudioBackend>();
    return *state.backend;
}

void AudioDevice::SetBackend(std::unique_ptr<AudioBackend> backend) {
    DeviceState& state = State();
    state.backend = std::move(backend);
    ++state.generation;
}

std::uint64_t AudioDevice::Generation() {
    return State().generation;
}

}  // namespace rollworks
