// The price of the new box at the end of each set, indexed by set index.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Reflect.h"
#include "game/economy/TweakedValues.h"

namespace rollworks {

class NewBoxesPrices : public TweakedValues {
public:
    NewBoxesPrices() = default;
    explicit NewBoxesPrices(std::vector<int> prices) : newBoxesPricing(std::move(prices)) {}

    const std::vector<int>& NewBoxesPricing() const { return newBoxesPricing; }

    void Reflect(Fields& f) { f("NewBoxesPricing", newBoxesPricing); }

private:
    std::vector<int> newBoxesPricing;
};

}  // namespace rollworks
