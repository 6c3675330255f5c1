// The core components by the names scene files use.
#include "engine/core/ComponentRegistry.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/ScoreManager.h"
#include "game/core/UniqueID.h"

namespace rollworks {

void RegisterCoreComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<SaveAndLoadManager>("SaveAndLoadManager");
    registry.Register<UniqueID>("UniqueID");
    registry.Register<ScoreManager>("ScoreManager");
}

}  // namespace rollworks
