/*
 * Makes the audio source and mixer components known to the component registry under the names they
 * are registered with here.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"

namespace rollworks {

void RegisterAudioComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<AudioSource>("AudioSource");
    registry.Register<AudioMixer>("AudioMixer");
}

}  // namespace rollworks
