// Registers the audio components with the component registry.
#pragma once

namespace rollworks {

void RegisterAudioComponents();

}  // namespace rollworks
