/*
 * Computes a sine of vibrato full periods under a linear fade, with its negative half scaled by
 * elasticity.
 */
#include "engine/tween/PunchCurve.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace rollworks {

PunchCurve::PunchCurve(int vibrato, float elasticity)
    : vibrato_(static_cast<float>(std::max(1, vibrato))),
      elasticity_(std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f) {}

float PunchCurve::At(float p) const {
    // The negated test also sends NaN to 0.
    if (!(p > 0) || p >= 1) return 0;
    // With vibrato 1, p = 0.25 gives 0.75.
    const float swing = std::sin(glm::two_pi<float>() * vibrato_ * p);
    return (1 - p) * (swing < 0 ? swing * elasticity_ : swing);
}

}  // namespace rollworks
