// The price range of a ranged purchase (bricks of a build, unlocking builds), authored in the
// balance data: the first purchase costs `min`, later ones rise linearly towards `max`.
#pragma once

#include "engine/core/Reflect.h"

namespace rollworks {

struct MinWithMax {
    int min = 0;
    int max = 0;

    void Reflect(Fields& f) {
        f("min", min);
        f("max", max);
    }
};

}  // namespace rollworks
