// The engine's one Euler-angle convention, in degrees: Z is applied first, then X, then Y
// (rotation = Y * X * Z), for nodes, scene files, animation clips and value animations alike.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace rollworks {

glm::quat FromEulerDegrees(const glm::vec3& degrees);
// The inverse, each angle in [0, 360).
glm::vec3 ToEulerDegrees(const glm::quat& rotation);

}  // namespace rollworks
