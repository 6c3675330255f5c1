// How a collider's surface meets others: friction and bounciness, each combined with the
// other surface's by their average.
#pragma once

#include "engine/core/Reflect.h"

namespace rollworks {

struct PhysicsMaterial {
    float friction = 0.6f;
    float bounciness = 0;  // 0 keeps no speed along the contact normal, 1 keeps all of it

    void Reflect(Fields& f) {
        f("friction", friction);
        f("bounciness", bounciness);
    }
};

}  // namespace rollworks
