/*
 * Narrows the stored record to LevelTweaks and passes it on as a shared pointer, which lets the
 * manager keep one entry without a copy; nothing is passed when the record is of another kind.
 */
#include "game/economy/ButtonPricingManagerBalancer.h"

#include "engine/core/Reflect.h"
#include "game/economy/ButtonPricingManager.h"
#include "game/economy/LevelTweaks.h"

namespace rollworks {

void ButtonPricingManagerBalancer::LoadTweakedValues() {
    if (const auto levels = GetTweakedValues<LevelTweaks>(); levels && buttonPricingManager)
        buttonPricingManager->GetButtonsDataFromTweaks(levels);
}

std::type_index ButtonPricingManagerBalancer::GetTweakedValuesType() const {
    return typeid(LevelTweaks);
}

void ButtonPricingManagerBalancer::Reflect(Fields& f) {
    f("buttonPricingManager", buttonPricingManager);
}

}  // namespace rollworks
