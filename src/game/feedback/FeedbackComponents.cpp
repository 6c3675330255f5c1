#include "game/feedback/FeedbackComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/FXManager.h"
#include "game/feedback/VibrationsManager.h"

namespace rollworks {

void RegisterFeedbackComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<AudioManager>("AudioManager");
    registry.Register<FXManager>("FXManager");
    registry.Register<VibrationsManager>("VibrationsManager");
}

}  // namespace rollworks
