// The price data of an increasing purchase (add a ball, merge), authored in the balance data:
// the first price and the factor applied after each purchase.
#pragma once

#include "engine/core/Reflect.h"

namespace rollworks {

struct StartAndIncrease {
    int startingPrice = 0;
    float increasingValue = 1;

    void Reflect(Fields& f) {
        f("startingPrice", startingPrice);
        f("increasingValue", increasingValue);
    }
};

}  // namespace rollworks
