// The value of each ball level. Looked up from the start: the first entry of a level counts.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Reflect.h"
#include "game/economy/TweakedValues.h"
#include "game/economy/TypeAndValue.h"

namespace rollworks {

class BallTypesAndValueTweaks : public TweakedValues {
public:
    BallTypesAndValueTweaks() = default;
    explicit BallTypesAndValueTweaks(std::vector<TypeAndValue> values) : typesAndValuesArray(std::move(values)) {}

    const std::vector<TypeAndValue>& TypesAndValuesArray() const { return typesAndValuesArray; }

    void Reflect(Fields& f) { f("TypesAndValuesArray", typesAndValuesArray); }

private:
    std::vector<TypeAndValue> typesAndValuesArray;
};

}  // namespace rollworks
