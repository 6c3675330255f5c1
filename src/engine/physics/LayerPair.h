// Two layers by name, as scene data lists the pairs that do not collide.
#pragma once

#include <string>

#include "engine/core/Reflect.h"

namespace rollworks {

struct LayerPair {
    std::string first;
    std::string second;

    void Reflect(Fields& f) {
        f("first", first);
        f("second", second);
    }
};

}  // namespace rollworks
