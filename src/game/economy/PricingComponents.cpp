/*
 * Ties the pricing manager, the tweakables manager and the balancers to their scene names. The
 * string is the key: a class can be renamed while its string stays, but changing a string means
 * changing the scenes that use it.
 */
#include "game/economy/PricingComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/economy/BallTypeBalancer.h"
#include "game/economy/ButtonPricingManager.h"
#include "game/economy/ButtonPricingManagerBalancer.h"
#include "game/economy/NewBoxesPricingBalancer.h"
#include "game/economy/TweakablesManager.h"

namespace rollworks {

void RegisterPricingComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<ButtonPricingManager>("ButtonPricingManager");
    registry.Register<TweakablesManager>("TweakablesManager");
    registry.Register<BallTypeBalancer>("BallTypeBalancer");
    registry.Register<ButtonPricingManagerBalancer>("ButtonPricingManagerBalancer");
    registry.Register<NewBoxesPricingBalancer>("NewBoxesPricingBalancer");
}

}  // namespace rollworks
