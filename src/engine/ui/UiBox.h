// An axis-aligned box in interface space: canvas units or screen pixels, origin at the bottom
// left and y pointing up, as Input reports pointer positions.
#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace rollworks {

struct UiBox {
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so two touching widgets never leave a gap between them.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    bool operator==(const UiBox&) const = default;
};

}  // namespace rollworks
