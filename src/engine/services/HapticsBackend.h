// What plays haptics: a phone's actuator, nothing on the desktop, a record in tests.
#pragma once

#include <vector>

#include "engine/services/HapticType.h"

namespace rollworks {

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    // Plays one haptic; with fallbackToVibrate a device without haptic feedback vibrates.
    virtual void Play(HapticType type, bool fallbackToVibrate) = 0;
};

// The desktop has no actuator: haptics are dropped.
class DesktopHapticsBackend : public HapticsBackend {
public:
    void Play(HapticType, bool) override {}
};

// Keeps every request, in order, for tests.
class RecordingHapticsBackend : public HapticsBackend {
public:
    struct Call {
        HapticType type;
        bool fallbackToVibrate;
        bool operator==(const Call&) const = default;
    };
    void Play(HapticType type, bool fallbackToVibrate) override { calls.push_back({type, fallbackToVibrate}); }
    std::vector<Call> calls;
};

}  // namespace rollworks
