/*
 * One function ties each input component class to a text name in the shared component registry.
 */
#include "game/input/InputComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/input/CameraManager.h"
#include "game/input/CameraRotationReset.h"
#include "game/input/CameraTransition.h"
#include "game/input/DragAndDropPad.h"
#include "game/input/GameplayInputPanel.h"
#include "game/input/LightManager.h"
#include "game/input/ScreenTapManager.h"
#include "game/input/SpeedBarHandler.h"

namespace rollworks {

// The registry has to hold these names before a scene that uses them is loaded. The strings are
// part of the scene format, so renaming a class must leave its string unchanged, or existing
// scenes no longer match.
void RegisterInputComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<ScreenTapManager>("ScreenTapManager");
    registry.Register<SpeedBarHandler>("SpeedBarHandler");
    registry.Register<DragAndDropPad>("DragAndDropPad");
    registry.Register<GameplayInputPanel>("GameplayInputPanel");
    registry.Register<CameraRotationReset>("CameraRotationReset");
    registry.Register<CameraTransition>("CameraTransition");
    registry.Register<CameraManager>("CameraManager");
    registry.Register<LightManager>("LightManager");
}

}  // namespace rollworks
