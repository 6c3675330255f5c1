// Bounding boxes over runs of consecutive segments of a baked path, halved down to small
// leaves. Consecutive segments lie close together, so the runs make tight boxes without any
// spatial sorting, and a nearest-segment search visits only the boxes that could beat the
// best answer so far.
#pragma once

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <vector>

namespace rollworks {

class PathSegmentTree {
public:
    struct Hit {
        int segment = -1;
        float distanceSquared = std::numeric_limits<float>::infinity();
        float fraction = 0;  // along the segment, 0 at its first vertex
    };
    // Segments whose index lies within `radius` of `center` (around the loop when closed) are
    // skipped; a negative centre skips none.
    struct Exclusion {
        int center = -1;
        int radius = 0;
    };

    // Segment i runs from points[i] to points[(i + 1) % size].
    void Build(const std::vector<glm::vec3>& points, int segmentCount, bool closed);

    // The nearest segment to `query`, measured after multiplying every point by `scale`, that
    // is nearer than `bound` (squared); segment -1 when there is none.
    Hit Nearest(const std::vector<glm::vec3>& points, glm::vec3 query, glm::vec3 scale, float boundSquared,
                Exclusion exclusion) const;
    Hit Nearest(const std::vector<glm::vec3>& points, glm::vec3 query, glm::vec3 scale, float boundSquared) const {
        return Nearest(points, query, scale, boundSquared, Exclusion{-1, 0});
    }

    // Index distance between two segments, around the loop when closed.
    int IndexDistance(int a, int b) const;

    // The closest point of segment a-b to q: the fraction along it and the squared distance.
    // Inline: the closest-point searches call it for every segment they measure.
    static Hit Project(glm::vec3 a, glm::vec3 b, glm::vec3 q) {
        const glm::vec3 ab = b - a;
        const float lengthSquared = glm::dot(ab, ab);
        float fraction = lengthSquared > 0 ? glm::dot(q - a, ab) / lengthSquared : 0.0f;
        fraction = std::clamp(fraction, 0.0f, 1.0f);
        const glm::vec3 offset = a + ab * fraction - q;
        return {0, glm::dot(offset, offset), fraction};
    }

private:
    struct Box {
        glm::vec3 min;
        glm::vec3 max;
        int first;  // segment range [first, last)
        int last;
        int left = -1;  // children, -1 for a leaf
        int right = -1;
    };
    int BuildRange(const std::vector<glm::vec3>& points, int first, int last);

    std::vector<Box> boxes_;
    int segmentCount_ = 0;
    bool closed_ = false;
};

}  // namespace rollworks
