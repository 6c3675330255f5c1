/*
 * Holds the tweak records by value beside an index of pointers to them, keyed by concrete type.
 * Lookups find nothing until the index is built, and copying or assigning an asset leaves the
 * target without one.
 */
#include "game/economy/TweakablesSO.h"

namespace rollworks {

TweakablesSO::TweakablesSO(const TweakablesSO& other)
    : levelTweaks(other.levelTweaks),
      newBoxesPrices(other.newBoxesPrices),
      ballTypesAndValueTweaks(other.ballTypesAndValueTweaks) {}

// Even self-assignment empties the map, so InitializeDictionary has to run again before lookups
// succeed.
TweakablesSO& TweakablesSO::operator=(const TweakablesSO& other) {
    levelTweaks = other.levelTweaks;
    newBoxesPrices = other.newBoxesPrices;
    ballTypesAndValueTweaks = other.ballTypesAndValueTweaks;
    tweakedValuesDictionary.clear();
    return *this;
}

void TweakablesSO::InitializeDictionary() {
    // Built aside and moved in whole, which drops any earlier entries. The keys are the records'
    // dynamic types, so asking for the base type finds nothing.
    std::unordered_map<std::type_index, const TweakedValues*> map;
    for (const TweakedValues* record :
         {static_cast<const TweakedValues*>(&levelTweaks), static_cast<const TweakedValues*>(&newBoxesPrices),
          static_cast<const TweakedValues*>(&ballTypesAndValueTweaks)})
        map.emplace(record->Kind(), record);
    tweakedValuesDictionary = std::move(map);
}

const TweakedValues* TweakablesSO::GetTweakedValuesByType(std::type_index kind) const {
    const auto found = tweakedValuesDictionary.find(kind);
    return found == tweakedValuesDictionary.end() ? nullptr : found->second;
}

void TweakablesSO::Reflect(Fields& f) {
    f("levelTweaks", levelTweaks);
    f("newBoxesPrices", newBoxesPrices);
    f("ballTypesAndValueTweaks", ballTypesAndValueTweaks);
}

}  // namespace rollworks
