#include "app/web/WebServices.h"

#include <emscripten/emscripten.h>

#include <chrono>
#include <iostream>
#include <string>

#include "engine/services/JsonLinesAnalyticsBackend.h"

namespace rollworks {
namespace {

// navigator.vibrate exists on Android's browsers; elsewhere nothing happens. Browsers refuse
// (and complain) before the page has been touched, so until then nothing happens either.
EM_JS(void, VibrateFor, (int milliseconds), {
    const touched = !navigator.userActivation || navigator.userActivation.hasBeenActive;
    if (navigator.vibrate && touched) navigator.vibrate(milliseconds);
});

void Report(const std::string& fields) {
    const std::string time = JsonLinesAnalyticsBackend::FormatTime(std::chrono::system_clock::now());
    std::cout << R"({"time":")" << time << "\"," << fields << "}" << std::endl;
}

}  // namespace

int VibrationHapticsBackend::Milliseconds(HapticType type) {
    switch (type) {
        case HapticType::Selection:
        case HapticType::LightImpact:
        case HapticType::SoftImpact:
            return 10;
        case HapticType::MediumImpact:
        case HapticType::RigidImpact:
        case HapticType::Success:
            return 20;
        case HapticType::HeavyImpact:
        case HapticType::Warning:
            return 35;
        case HapticType::Failure:
            return 50;
        case HapticType::None:
            return 0;
    }
    return 0;
}

void VibrationHapticsBackend::Play(HapticType type, bool fallbackToVibrate) {
    // The browser has one kind of feedback, a vibration: it is the fallback, or nothing.
    if (!fallbackToVibrate) return;
    if (const int ms = Milliseconds(type); ms > 0) VibrateFor(ms);
}

void ConsoleAnalyticsBackend::MainMenuLoaded() {
    Report(R"("event":"main_menu_loaded")");
}

void ConsoleAnalyticsBackend::LevelStarted(std::int32_t level) {
    Report(R"("event":"level_started","level":)" + std::to_string(level));
}

}  // namespace rollworks
