// The browser's haptics and analytics: the Vibration API where the browser has one (Android's;
// silently nothing elsewhere), and the analytics reports as the same JSON lines as the
// desktop's file, written to the browser's console.
#pragma once

#include <cstdint>

#include "engine/services/AnalyticsBackend.h"
#include "engine/services/HapticsBackend.h"

namespace rollworks {

class VibrationHapticsBackend : public HapticsBackend {
public:
    void Play(HapticType type, bool fallbackToVibrate) override;
    // How long a haptic of this kind vibrates, in milliseconds (0: not at all).
    static int Milliseconds(HapticType type);
};

class ConsoleAnalyticsBackend : public AnalyticsBackend {
public:
    void MainMenuLoaded() override;
    void LevelStarted(std::int32_t level) override;
};

}  // namespace rollworks
