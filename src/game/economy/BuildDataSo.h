// The balance of one build: the price range of its bricks.
#pragma once

#include "engine/core/Reflect.h"
#include "game/economy/MinWithMax.h"

namespace rollworks {

struct BuildDataSo {
    MinWithMax addBricks;

    void Reflect(Fields& f) { f("addBricks", addBricks); }
};

}  // namespace rollworks
