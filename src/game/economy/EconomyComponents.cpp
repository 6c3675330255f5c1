/*
 * Binds nine component classes to the names by which scene files refer to them, in the single
 * shared ComponentRegistry. The gain pop-up texts have a registration function of their own.
 */
#include "game/economy/EconomyComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/economy/AccumulateBuildScore.h"
#include "game/economy/AddBricksButtonHandler.h"
#include "game/economy/ButtonShowcaseInteractionManager.h"
#include "game/economy/GainPerSecond.h"
#include "game/economy/IncreaseInteractableButton.h"
#include "game/economy/MergeButtonHandler.h"
#include "game/economy/NewBoxButton.h"
#include "game/economy/RangedInteractableButton.h"
#include "game/economy/WelcomeBack.h"

namespace rollworks {

void RegisterEconomyComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // The string is what scene files contain and the template argument is the C++ class. If a
    // class is renamed, its string has to stay, or existing scenes no longer match it.
    registry.Register<IncreaseInteractableButton>("IncreaseInteractableButton");
    registry.Register<RangedInteractableButton>("RangedInteractableButton");
    registry.Register<NewBoxButton>("NewBoxButton");
    registry.Register<GainPerSecond>("GainPerSecond");
    registry.Register<AccumulateBuildScore>("AccumulateBuildScore");
    registry.Register<AddBricksButtonHandler>("AddBricksButtonHandler");
    registry.Register<ButtonShowcaseInteractionManager>("ButtonShowcaseInteractionManager");
    registry.Register<MergeButtonHandler>("MergeButtonHandler");
    registry.Register<WelcomeBack>("WelcomeBack");
}

}  // namespace rollworks
