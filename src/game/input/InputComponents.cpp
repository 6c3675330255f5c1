#include "game/input/InputComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/input/ScreenTapManager.h"
#include "game/input/SpeedBarHandler.h"

namespace rollworks {

void RegisterInputComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<ScreenTapManager>("ScreenTapManager");
    registry.Register<SpeedBarHandler>("SpeedBarHandler");
}

}  // namespace rollworks
