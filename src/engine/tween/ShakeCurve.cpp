/*
 * Draws a list of random offsets once, in the constructor, and lets At interpolate linearly along
 * it. The list begins and ends with zero, so the value leaves its start and returns to it
 * smoothly.
 */
#include "engine/tween/ShakeCurve.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"

namespace rollworks {
namespace {

// An even z and an even angle spread the directions evenly over the unit sphere.
glm::vec3 RandomDirection() {
    const float z = Random::Range(-1.0f, 1.0f);
    const float angle = Random::Range(0.0f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace

ShakeCurve::ShakeCurve(glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
    const int count = std::clamp(vibrato, 1, 10'000);
    if (!std::isfinite(randomness)) randomness = 90;
    const float spread = glm::radians(std::clamp(randomness, 0.0f, 180.0f));
    offsets_.reserve(static_cast<std::size_t>(count) + 2);
    offsets_.push_back({0, 0, 0});
    glm::vec3 direction = RandomDirection();
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            // Away from the last offset, turned about a random axis across it.
            glm::vec3 axis = glm::cross(direction, RandomDirection());
            // Nearly parallel directions give a cross product too short to normalise, so a fixed
            // vector replaces the random one.
            if (glm::length(axis) < 1e-4f) axis = glm::cross(direction, glm::vec3(0, 1, 0.3f));
            direction = glm::angleAxis(Random::Range(-spread, spread), glm::normalize(axis)) * -direction;
        }
        // With a count of 4 the factors are 1, 0.75, 0.5 and 0.25.
        const float fade = fadeOut ? static_cast<float>(count - i) / static_cast<float>(count) : 1.0f;
        offsets_.push_back(direction * strength * fade);
    }
    offsets_.push_back({0, 0, 0});
}

glm::vec3 ShakeCurve::At(float p) const {
    // A default-constructed curve has no offsets and yields zero.
    if (offsets_.size() < 2 || !(p > 0) || p >= 1) return {0, 0, 0};
    // Two offsets make four points, so p = 0.5 gives position 1.5, halfway between the offsets.
    const float position = p * static_cast<float>(offsets_.size() - 1);
    const auto index = static_cast<std::size_t>(position);
    const float f = position - static_cast<float>(index);
    return offsets_[index] * (1 - f) + offsets_[std::min(index + 1, offsets_.size() - 1)] * f;
}

}  // namespace rollworks
