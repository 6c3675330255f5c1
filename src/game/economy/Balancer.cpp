/*
 * Creation stores the record before it calls the derived class's LoadTweakedValues, which takes no
 * argument and reads the record back through GetTweakedValues.
 */
#include "game/economy/Balancer.h"

#include "game/economy/TweakablesManager.h"

namespace rollworks {

void Balancer::OnCreate() {
    TweakablesManager* registry = GetTweakablesManager();
    if (!registry) return;
    tweakedValues = registry->LoadSavedTweakedValues(GetTweakedValuesType());
    if (tweakedValues) LoadTweakedValues();
}

TweakablesManager* Balancer::GetTweakablesManager() {
    return TweakablesManager::Instance.get();
}

}  // namespace rollworks
