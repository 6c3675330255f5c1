// The game's two analytics reports, through the backend the app installs (dropped until then).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/services/AnalyticsBackend.h"

namespace rollworks {

class Analytics {
public:
    static void MainMenuLoaded();
    static void LevelStarted(std::int32_t level);
    // Installs a backend; nullptr drops reports again.
    static void SetBackend(std::unique_ptr<AnalyticsBackend> backend);
    static AnalyticsBackend& Backend();
};

}  // namespace rollworks
