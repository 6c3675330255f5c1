// One authored point of a Bezier path with its two handles, each an offset from the anchor:
// the curve leaves the anchor towards `handleOut` and arrives at it from `handleIn`.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Reflect.h"

namespace rollworks {

struct BezierAnchor {
    glm::vec3 position{0, 0, 0};
    glm::vec3 handleIn{0, 0, 0};
    glm::vec3 handleOut{0, 0, 0};

    void Reflect(Fields& f) {
        f("position", position);
        f("handleIn", handleIn);
        f("handleOut", handleOut);
    }
};

}  // namespace rollworks
