// Paths the path tests share: a wavy 3D loop whose vertex count is chosen by its spacing, and
// a brute-force closest point to check the hinted search against.
#pragma once

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <limits>

#include "engine/path/BezierPath.h"
#include "engine/path/VertexPath.h"

namespace rollworks::testing {

// A closed loop of `anchors` anchors around the y axis, rising and falling by 3, with smooth
// handles.
inline BezierPath WavyLoop(int anchors = 8, float radius = 10) {
    BezierPath path;
    path.isClosed = true;
    const float step = glm::two_pi<float>() / static_cast<float>(anchors);
    auto at = [radius](float a) { return glm::vec3(radius * std::cos(a), 3 * std::sin(3 * a), radius * std::sin(a)); };
    for (int i = 0; i < anchors; ++i) {
        const float a = step * static_cast<float>(i);
        const glm::vec3 tangent = (at(a + 0.01f) - at(a - 0.01f)) / 0.02f;
        const glm::vec3 handle = tangent * (step / 3);
        path.anchors.push_back({at(a), -handle, handle});
    }
    return path;
}

struct BruteForce {
    float time = 0;
    float distance = std::numeric_limits<float>::infinity();
};

// Every segment of the baked path, in the world.
inline BruteForce ClosestByBruteForce(const VertexPath& path, const PathPlacement& placement, glm::vec3 q) {
    BruteForce best;
    const int n = path.NumPoints();
    const int segments = path.isClosedLoop() ? n : n - 1;
    for (int s = 0; s < segments; ++s) {
        const glm::vec3 a = path.GetPoint(s, placement), b = path.GetPoint((s + 1) % n, placement);
        const glm::vec3 ab = b - a;
        const float f = std::clamp(glm::dot(q - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        const float d = glm::distance(a + ab * f, q);
        if (d < best.distance) {
            const float t0 = path.times()[static_cast<std::size_t>(s)];
            const float t1 = s + 1 < n ? path.times()[static_cast<std::size_t>(s + 1)] : 1.0f;
            best = {t0 + (t1 - t0) * f, d};
        }
    }
    return best;
}

}  // namespace rollworks::testing
