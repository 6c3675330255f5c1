/*
 * Passes the new-box prices on to the pricing manager. When either the prices or the manager is
 * absent, nothing is set.
 */
#include "game/economy/NewBoxesPricingBalancer.h"

#include "engine/core/Reflect.h"
#include "game/economy/ButtonPricingManager.h"
#include "game/economy/NewBoxesPrices.h"

namespace rollworks {

void NewBoxesPricingBalancer::LoadTweakedValues() {
    if (const auto prices = GetTweakedValues<NewBoxesPrices>(); prices && buttonPricingManager)
        buttonPricingManager->SetNewBoxesPrices(prices);
}

// Names the type that LoadTweakedValues requests, so the two have to change together.
std::type_index NewBoxesPricingBalancer::GetTweakedValuesType() const {
    return typeid(NewBoxesPrices);
}

void NewBoxesPricingBalancer::Reflect(Fields& f) {
    f("buttonPricingManager", buttonPricingManager);
}

}  // namespace rollworks
