// The six planes of a camera's view volume, for "is this box on screen" without a GPU.
#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Bounds.h"

namespace rollworks {

class Camera;

class Frustum {
public:
    // From a view-projection matrix with clip-space depth in [-1, 1].
    static Frustum FromMatrix(const glm::mat4& viewProjection);
    static Frustum FromCamera(const Camera& camera, glm::vec2 screenSize);

    // False only when the box lies wholly outside one plane; a box near a corner may count as
    // inside, which errs towards drawing.
    bool Intersects(const Bounds& box) const;
    bool Contains(const glm::vec3& point) const;

private:
    std::array<glm::vec4, 6> planes_{};  // inside where dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace rollworks
