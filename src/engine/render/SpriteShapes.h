// Signed distances (pixels, negative inside) of the simple shapes the procedural sprites are
// drawn from, and the soft edge that turns a distance into coverage.
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <vector>

namespace rollworks::sprite_shapes {

// Coverage from a signed distance in pixels (negative inside), one pixel of soft edge.
inline float Edge(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

inline float RoundedBox(glm::vec2 p, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p) - half + radius;
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

inline float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

inline float Circle(glm::vec2 p, glm::vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

// A stroke of half width `halfWidth` from a to b with round ends.
inline float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    return Segment(p, a, b) - halfWidth;
}

// Inside test of a polygon by crossings, with the distance to its nearest edge for smoothing.
inline float Polygon(glm::vec2 p, const std::vector<glm::vec2>& points) {
    float nearest = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        nearest = std::min(nearest, Segment(p, points[j], points[i]));
        if ((points[i].y > p.y) != (points[j].y > p.y) &&
            p.x < (points[j].x - points[i].x) * (p.y - points[i].y) / (points[j].y - points[i].y) + points[i].x)
            inside = !inside;
    }
    return inside ? -nearest : nearest;
}

inline float Union(float a, float b) {
    return std::min(a, b);
}

inline float Subtract(float from, float cut) {
    return std::max(from, -cut);
}

}  // namespace rollworks::sprite_shapes
