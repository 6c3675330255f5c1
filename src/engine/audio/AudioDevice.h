// The backend the process plays sound through: the null backend until the app installs
// another one. Replacing it makes every source open itself anew on the new backend.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace rollworks {

class AudioDevice {
public:
    static AudioBackend& Backend();
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Changes whenever the backend is replaced, so sources know their ids are stale.
    static std::uint64_t Generation();
};

}  // namespace rollworks
