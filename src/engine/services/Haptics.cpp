/*
 * Forwards each request to one shared backend, which Backend creates on demand when none is
 * installed or null was given.
 */
#include "engine/services/Haptics.h"

namespace rollworks {

namespace {

std::unique_ptr<HapticsBackend>& Installed() {
    static std::unique_ptr<HapticsBackend> backend;
    return backend;
}

}  // namespace

void Haptics::Play(HapticType type, bool fallbackToVibrate) {
    Backend().Play(type, fallbackToVibrate);
}

// Destroys the previous backend, so references obtained from Backend end here.
void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    Installed() = std::move(backend);
}

HapticsBackend& Haptics::Backend() {
    std::unique_ptr<HapticsBackend>& backend = Installed();
    if (!backend) backend = std::make_unique<DesktopHapticsBackend>();
    return *backend;
}

}  // namespace rollworks
