// The money a ball of one level earns at each gain gate it passes, before the gate's multiplier.
#pragma once

#include "engine/core/Reflect.h"
#include "game/balls/BallType.h"

namespace rollworks {

struct TypeAndValue {
    BallType ballType = BallType::Lvl1;
    int value = 0;

    void Reflect(Fields& f) {
        f("ballType", ballType);
        f("value", value);
    }
};

}  // namespace rollworks
