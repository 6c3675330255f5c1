#include "game/feedback/ZerithAnalyticsEvents.h"

#include <limits>
#include <string>

#include "engine/core/Scene.h"
#include "engine/services/Analytics.h"
#include "game/track/LevelSetManager.h"

namespace rollworks {

void ZerithAnalyticsEvents::OnCreate() {
    levelManager = node().scene().FindFirst<LevelSetManager>();
    if (!levelManager) return;
    // The progression outlives no listener of its own scene, but a listener must not outlive
    // this behaviour either: each one checks that it still exists.
    const Ref<ZerithAnalyticsEvents> self(this);
    levelManager->onInitialized.AddListener([self](Set* set) {
        if (!set || !self) return;
        set->onCurrentItemChanged.AddListener([self](int index, float, Build*) {
            if (!self || !self->levelManager) return;
            Analytics::MainMenuLoaded();
            Analytics::LevelStarted(LevelNumber(self->levelManager->GetCurrentItemIndex(), index));
        });
    });
}

std::int32_t ZerithAnalyticsEvents::LevelNumber(int setIndex, int buildIndex) {
    const std::string digits =
        std::to_string(setIndex < 0 ? 0 : setIndex) + std::to_string(buildIndex < 0 ? 0 : buildIndex);
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (const char digit : digits) {
        value = value * 10 + (digit - '0');
        if (value > kMax) return kMax;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace rollworks
