// Plays the engine's audio sources through OpenAL Soft: one OpenAL source per engine source
// for its clip, a shared pool of voices for overlapping one-shots, the listener at the main
// camera. Distance attenuation is computed here (inverse distance between the minimum and
// maximum distance, as the sources are authored) and blended with plain 2D sound by each
// source's spatial blend, so OpenAL itself only pans.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace rollworks {

// The OpenAL Soft backend on the default device, or the null backend when no device or
// context can be opened (a machine without a sound card; OpenAL Soft does not fall back by
// itself). ALSOFT_DRIVERS=null forces OpenAL's own silent output, and ALSOFT_DRIVERS=wave
// with a [wave] file= setting writes the mix to a WAV file.
std::unique_ptr<AudioBackend> CreateOpenAlAudioBackendOrNull();

}  // namespace rollworks
