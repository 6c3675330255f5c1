/*
 * Asks the registry for the ball table and finds the handler's ball type in it by a linear search.
 */
#include "game/economy/BallTypeBalancer.h"

#include "engine/core/Reflect.h"
#include "game/balls/BallTypeHandler.h"
#include "game/economy/BallTypesAndValueTweaks.h"

namespace rollworks {

void BallTypeBalancer::LoadTweakedValues() {
    const auto table = GetTweakedValues<BallTypesAndValueTweaks>();
    if (!table || !typeHandler) return;
    int value = 0;
    for (const TypeAndValue& entry : table->TypesAndValuesArray())
        if (entry.ballType == typeHandler->GetBallType()) {
            value = entry.value;
            break;
        }
    // Runs even when no entry matched: if the table lists only types 1 and 2, a ball of type 3
    // gets 0.
    typeHandler->SetValue(value);
}

std::type_index BallTypeBalancer::GetTweakedValuesType() const {
    return typeid(BallTypesAndValueTweaks);
}

void BallTypeBalancer::Reflect(Fields& f) {
    f("typeHandler", typeHandler);
}

}  // namespace rollworks
