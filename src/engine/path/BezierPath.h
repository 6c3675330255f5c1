// An authored path: cubic Bezier segments between consecutive anchors (and from the last back
// to the first when closed), in the owner's local space, flattened to its plane for the xy and
// xz spaces.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/path/BezierAnchor.h"
#include "engine/path/PathSpace.h"

namespace rollworks {

class BezierPath {
public:
    using Segment = std::array<glm::vec3, 4>;

    std::vector<BezierAnchor> anchors;
    PathSpace space = PathSpace::xyz;
    bool isClosed = false;

    void Reflect(Fields& f);

    int NumSegments() const;
    // The four control points of segment `index`, flattened to the path's space.
    Segment GetSegment(int index) const;
    // A point kept to the path's plane (y = 0 for xz, z = 0 for xy).
    glm::vec3 Flatten(glm::vec3 point) const;

    static glm::vec3 Evaluate(const Segment& segment, float u);
    static glm::vec3 Derivative(const Segment& segment, float u);
};

}  // namespace rollworks
