// The root of the balance data: the three tweak records, and the map that files each of them
// under its kind once a registry asks for the first time.
#pragma once

#include <typeindex>
#include <unordered_map>

#include "engine/core/Reflect.h"
#include "game/economy/BallTypesAndValueTweaks.h"
#include "game/economy/LevelTweaks.h"
#include "game/economy/NewBoxesPrices.h"
#include "game/economy/TweakedValues.h"

namespace rollworks {

class TweakablesSO {
public:
    LevelTweaks levelTweaks;
    NewBoxesPrices newBoxesPrices;
    BallTypesAndValueTweaks ballTypesAndValueTweaks;
    // Points into this asset's own records, so a copy starts with an empty map.
    std::unordered_map<std::type_index, const TweakedValues*> tweakedValuesDictionary;

    TweakablesSO() = default;
    TweakablesSO(const TweakablesSO& other);
    TweakablesSO& operator=(const TweakablesSO& other);

    // Replaces the map with one entry per record, keyed by the record's kind.
    void InitializeDictionary();
    // The record filed under `kind`, or nullptr.
    const TweakedValues* GetTweakedValuesByType(std::type_index kind) const;

    void Reflect(Fields& f);
};

}  // namespace rollworks
