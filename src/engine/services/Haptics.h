// The game's way to play haptics, through the backend the app installs (the desktop one until
// then).
#pragma once

#include <memory>

#include "engine/services/HapticsBackend.h"

namespace rollworks {

class Haptics {
public:
    static void Play(HapticType type, bool fallbackToVibrate);
    // Installs a backend; nullptr goes back to the desktop one.
    static void SetBackend(std::unique_ptr<HapticsBackend> backend);
    static HapticsBackend& Backend();
};

}  // namespace rollworks
