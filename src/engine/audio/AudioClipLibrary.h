// Sound clips by name, loaded from the assets folder on first use. A clip that fails to load
// plays as silence; its error is kept for the app to report.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/NamedAssetCache.h"

namespace rollworks {

class AudioClipLibrary : public NamedAssetCache<AudioClip, &AudioClip::LoadWav> {};

}  // namespace rollworks
