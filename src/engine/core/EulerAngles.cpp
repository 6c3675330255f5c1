/*
 * Converts between Euler degrees and quaternions. ToEulerDegrees reads the angles from matrix
 * entries that hold for the product order in FromEulerDegrees, so the two must change together.
 */
#include "engine/core/EulerAngles.h"

#include <algorithm>
#include <cmath>
#include <glm/mat3x3.hpp>

namespace rollworks {
namespace {

float Wrap360(float degrees) {
    // fmod keeps the sign: -450 gives -90, then 270. A tiny negative value can round up to 360
    // itself, which becomes 0.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

glm::quat FromEulerDegrees(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 ToEulerDegrees(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the value just past 1, where asin gives NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX), y, z;
    // From about 89.2 degrees of X, Y and Z turn about nearly the same axis; Z is set to 0 and Y
    // takes the whole turn.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace rollworks
