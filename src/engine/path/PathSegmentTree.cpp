/*
 * Builds a binary tree of boxes over index ranges of segments and searches it for the one nearest
 * to a point. The tree stores boxes and indices but not the points, so Nearest must be given the
 * same points as Build. Scale is applied during the search, which lets one tree serve any
 * placement.
 */
#include "engine/path/PathSegmentTree.h"

#include <algorithm>
#include <cstdlib>
#include <glm/geometric.hpp>

namespace rollworks {
namespace {

constexpr int kLeafSegments = 8;

// Squared distance from q to the scaled box, zero inside it. On one axis with min 1, max 3 and
// scale -2, the ends become -2 and -6, so lo is -6 and hi is -2; q = 0 lies 2 outside and adds 4.
float BoxDistanceSquared(glm::vec3 min, glm::vec3 max, glm::vec3 scale, glm::vec3 q) {
    float total = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // A negative scale mirrors the box, so its ends swap.
        const float a = min[axis] * scale[axis], b = max[axis] * scale[axis];
        const float lo = std::min(a, b), hi = std::max(a, b);
        const float outside = q[axis] < lo ? lo - q[axis] : (q[axis] > hi ? q[axis] - hi : 0.0f);
        total += outside * outside;
    }
    return total;
}

}  // namespace

void PathSegmentTree::Build(const std::vector<glm::vec3>& points, int segmentCount, bool closed) {
    boxes_.clear();
    segmentCount_ = segmentCount;
    closed_ = closed;
    if (segmentCount > 0) {
        // An estimate, not a bound: 36 segments reserve 11 boxes but split into 18s, 9s, then 4s
        // and 5s, which makes 15.
        boxes_.reserve(static_cast<std::size_t>(2 * segmentCount / kLeafSegments + 2));
        BuildRange(points, 0, segmentCount);
    }
}

// Appends the box for [first, last) before its children, so the root is index 0, and returns its
// index. Twenty segments split into 10 and 10, then into four leaves of 5.
int PathSegmentTree::BuildRange(const std::vector<glm::vec3>& points, int first, int last) {
    const int index = static_cast<int>(boxes_.size());
    boxes_.push_back({points[static_cast<std::size_t>(first)], points[static_cast<std::size_t>(first)], first, last});
    if (last - first > kLeafSegments) {
        const int middle = first + (last - first) / 2;
        const int left = BuildRange(points, first, middle);
        const int right = BuildRange(points, middle, last);
        // Taken after both recursive calls, because their push_back may move the vector's storage
        // and leave an earlier reference dangling.
        Box& box = boxes_[static_cast<std::size_t>(index)];
        box.left = left;
        box.right = right;
        box.min = glm::min(boxes_[static_cast<std::size_t>(left)].min, boxes_[static_cast<std::size_t>(right)].min);
        box.max = glm::max(boxes_[static_cast<std::size_t>(left)].max, boxes_[static_cast<std::size_t>(right)].max);
    } else {
        Box& box = boxes_[static_cast<std::size_t>(index)];
        const std::size_t count = points.size();
        for (int s = first; s < last; ++s) {
            // The modulo gives the closing segment of a loop its end at vertex 0.
            for (std::size_t end : {static_cast<std::size_t>(s), (static_cast<std::size_t>(s) + 1) % count}) {
                box.min = glm::min(box.min, points[end]);
                box.max = glm::max(box.max, points[end]);
            }
        }
    }
    return index;
}

// In a closed loop of 10 segments, 1 and 9 are min(8, 2) = 2 apart.
int PathSegmentTree::IndexDistance(int a, int b) const {
    const int direct = std::abs(a - b);
    return closed_ ? std::min(direct, segmentCount_ - direct) : direct;
}

PathSegmentTree::Hit PathSegmentTree::Nearest(const std::vector<glm::vec3>& points, glm::vec3 query, glm::vec3 scale,
                                              float boundSquared, Exclusion exclusion) const {
    Hit best;
    // Seeding with the caller's bound prunes from the first box on; a segment exactly at the bound
    // is not reported.
    best.distanceSquared = boundSquared;
    if (boxes_.empty()) return best;
    const std::size_t count = points.size();
    // Depth-first, the nearer child first; the stack never holds more than the tree's depth
    // times two entries (about 2 log2 n).
    int stack[128];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Box& box = boxes_[static_cast<std::size_t>(stack[--top])];
        // The box distance is a lower bound for every segment inside, so a box no nearer than the
        // best cannot improve it. Tested on popping, since the best may have shrunk after the
        // push.
        if (BoxDistanceSquared(box.min, box.max, scale, query) >= best.distanceSquared) continue;
        if (box.left < 0) {
            for (int s = box.first; s < box.last; ++s) {
                if (exclusion.center >= 0 && IndexDistance(s, exclusion.center) <= exclusion.radius) continue;
                Hit hit = Project(points[static_cast<std::size_t>(s)] * scale,
                                  points[(static_cast<std::size_t>(s) + 1) % count] * scale, query);
                if (hit.distanceSquared < best.distanceSquared) {
                    hit.segment = s;
                    best = hit;
                }
            }
            continue;
        }
        const Box& left = boxes_[static_cast<std::size_t>(box.left)];
        const Box& right = boxes_[static_cast<std::size_t>(box.right)];
        const bool leftFirst = BoxDistanceSquared(left.min, left.max, scale, query) <=
                               BoxDistanceSquared(right.min, right.max, scale, query);
        // The farther child is pushed first so that the nearer one is popped next and tightens the
        // bound early.
        stack[top++] = leftFirst ? box.right : box.left;
        stack[top++] = leftFirst ? box.left : box.right;
    }
    // With no hit the distance still holds the caller's bound, which belongs to no segment.
    if (best.segment < 0) best.distanceSquared = std::numeric_limits<float>::infinity();
    return best;
}

}  // namespace rollworks
