#include "game/economy/EconomyComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/economy/IncreaseInteractableButton.h"
#include "game/economy/NewBoxButton.h"
#include "game/economy/RangedInteractableButton.h"

namespace rollworks {

void RegisterEconomyComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<IncreaseInteractableButton>("IncreaseInteractableButton");
    registry.Register<RangedInteractableButton>("RangedInteractableButton");
    registry.Register<NewBoxButton>("NewBoxButton");
}

}  // namespace rollworks
