/*
 * Registers the pop-up and its pool under string names, which have to match the spelling used in
 * scene and template files.
 */
#include "game/economy/GainTextComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/economy/GainTextPopUp.h"
#include "game/economy/GainTextsHandler.h"

namespace rollworks {

void RegisterGainTextComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<GainTextPopUp>("GainTextPopUp");
    registry.Register<GainTextsHandler>("GainTextsHandler");
}

}  // namespace rollworks
