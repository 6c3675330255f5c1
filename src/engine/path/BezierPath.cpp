/*
 * Turns authored anchors into cubic segments and evaluates them; GetSegment supplies the control
 * points that Evaluate and Derivative take.
 */
#include "engine/path/BezierPath.h"

namespace rollworks {

void BezierPath::Reflect(Fields& f) {
    f("anchors", anchors);
    f("space", space);
    f("isClosed", isClosed);
}

// Four anchors make 3 segments when open and 4 when closed.
int BezierPath::NumSegments() const {
    const int count = static_cast<int>(anchors.size());
    if (count < 2) return 0;
    return isClosed ? count : count - 1;
}

glm::vec3 BezierPath::Flatten(glm::vec3 point) const {
    if (space == PathSpace::xz) point.y = 0;
    if (space == PathSpace::xy) point.z = 0;
    return point;
}

// Needs 0 <= index < NumSegments(). The modulo matters for the closing segment, whose end is
// anchor 0. Handles are added before flattening, so one that points off the plane is pressed back
// onto it.
BezierPath::Segment BezierPath::GetSegment(int index) const {
    const BezierAnchor& from = anchors[static_cast<std::size_t>(index)];
    const BezierAnchor& to = anchors[static_cast<std::size_t>(index + 1) % anchors.size()];
    return {Flatten(from.position), Flatten(from.position + from.handleOut), Flatten(to.position + to.handleIn),
            Flatten(to.position)};
}

glm::vec3 BezierPath::Evaluate(const Segment& s, float u) {
    const float v = 1 - u;
    return v * v * v * s[0] + 3 * v * v * u * s[1] + 3 * v * u * u * s[2] + u * u * u * s[3];
}

// Not normalised, and zero at u = 0 when s[1] equals s[0], as with a zero handleOut.
glm::vec3 BezierPath::Derivative(const Segment& s, float u) {
    const float v = 1 - u;
    return 3 * v * v * (s[1] - s[0]) + 6 * v * u * (s[2] - s[1]) + 3 * u * u * (s[3] - s[2]);
}

}  // namespace rollworks
