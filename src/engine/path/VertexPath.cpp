/*
 * Bakes a Bezier path into vertices at equal steps of arc length, each with a tangent, a normal
 * and a time, and answers queries from those arrays. Construction has a fixed order: sampling
 * fills points and tangents, ComputeNormals needs both, and Finish builds the segment tree before
 * measuring clearances with it. Time queries go through Locate and closest-point queries through
 * FindClosest; both yield a segment and a fraction, which the query writes to the caller's record
 * as the next starting guess. The arrays stay in the owner's local space, and each query applies a
 * placement.
 */
#include "engine/path/VertexPath.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace rollworks {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Fine samples per vertex spacing used to measure the curve's length.
constexpr float kSamplesPerSpacing = 8;
constexpr int kMaxSamplesPerSegment = 1 << 16;
// How far a stale record may be walked along the path before the whole path is searched.
constexpr int kMaxClimbSteps = 32;

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A NaN length fails the first comparison, so NaN, infinite and near-zero vectors all give the
// fallback.
glm::vec3 SafeNormalize(glm::vec3 v, glm::vec3 fallback) {
    const float length = glm::length(v);
    return length > 1e-12f && std::isfinite(length) ? v / length : fallback;
}

// Returns the part of `up` at right angles to a unit tangent: (0, 0, 1) gives (0, 1, 0).
// Near-vertical tangents use the x axis instead, because their cross product with y would vanish.
glm::vec3 AnyPerpendicular(glm::vec3 tangent) {
    const glm::vec3 up = std::abs(tangent.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(glm::cross(tangent, up), tangent));
}

// Maps a time into [0, 1]; one that is not finite becomes 0. For 1.25, Loop gives 0.25, Reverse
// 0.75 and Stop 1.
float ApplyEndRule(float t, EndOfPathInstruction end) {
    if (!std::isfinite(t)) return 0;
    switch (end) {
        case EndOfPathInstruction::Loop: {
            t -= std::floor(t);
            // A tiny negative time such as -1e-9 rounds to exactly 1 after the subtraction, and
            // Loop must stay below 1.
            return t >= 1 ? 0 : t;
        }
        case EndOfPathInstruction::Reverse: {
            t = std::fmod(t, 2.0f);
            // fmod keeps the sign, so -0.25 becomes 1.75 here and then 2 - 1.75 = 0.25, the mirror
            // image of the start.
            if (t < 0) t += 2;
            return t > 1 ? 2 - t : t;
        }
        case EndOfPathInstruction::Stop:
            break;
    }
    return std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

// With no anchors the arrays stay empty, and queries answer from the placement alone. The baked
// placement goes through Or, so it can be inverted and serve as every query's fallback.
VertexPath::VertexPath(const BezierPath& path, float spacing, const PathPlacement& placement)
    : space_(path.space), bakedPlacement_(placement.Or(PathPlacement::Identity())) {
    const int segments = path.NumSegments();
    if (path.anchors.empty()) return;
    std::vector<BezierPath::Segment> curves;
    float netLength = 0;
    for (int s = 0; s < segments; ++s) {
        curves.push_back(path.GetSegment(s));
        const BezierPath::Segment& c = curves.back();
        for (const glm::vec3& p : c)
            if (!IsFinite(p)) {
                points_.clear();  // unreadable anchors bake to an empty path
                return;
            }
        // The control polygon is never shorter than its curve, so this sum is an upper bound on
        // the length, known before any sampling.
        netLength += glm::distance(c[0], c[1]) + glm::distance(c[1], c[2]) + glm::distance(c[2], c[3]);
    }
    const glm::vec3 first = path.Flatten(path.anchors.front().position);
    // Written as !(x > 0) so that NaN is caught as well. A single anchor, or anchors that all
    // coincide, bake to one vertex facing +z.
    if (segments == 0 || !(netLength > 0) || !std::isfinite(netLength)) {
        if (!IsFinite(first)) return;
        points_ = {first};
        tangents_ = {glm::vec3(0, 0, 1)};
        times_ = {0};
        ComputeNormals();
        Finish();
        return;
    }
    if (!(spacing > 0) || !std::isfinite(spacing)) spacing = kDefaultSpacing;
    // Since the curve is no longer than netLength, widening the spacing to this floor holds the
    // number of divisions to about kMaxVertices.
    spacing = std::max(spacing, netLength / kMaxVertices);

    // The same fine samples twice: once to measure the curve, once to place the vertices at
    // equal steps of arc length. Each vertex is evaluated on the curve itself, at the
    // parameter interpolated between the two samples around its arc length.
    std::vector<int> samples(static_cast<std::size_t>(segments));
    for (int s = 0; s < segments; ++s) {
        const BezierPath::Segment& c = curves[static_cast<std::size_t>(s)];
        const float net = glm::distance(c[0], c[1]) + glm::distance(c[1], c[2]) + glm::distance(c[2], c[3]);
        // A segment with net length 10 at spacing 0.5 gets 10 / 0.5 * 8 = 160 samples; a very
        // short one still gets 8.
        samples[static_cast<std::size_t>(s)] =
            std::clamp(static_cast<int>(std::ceil(net / spacing * kSamplesPerSpacing)), 8, kMaxSamplesPerSegment);
    }
    // Visits each sample interval with its segment, its parameter range and its arc range, and
    // returns the total length. Both passes do the same arithmetic in the same order, so the arc
    // lengths used for placing agree with the measured length.
    auto walk = [&](auto&& visit) {
        float arc = 0;
        for (int s = 0; s < segments; ++s) {
            const BezierPath::Segment& c = curves[static_cast<std::size_t>(s)];
            const int count = samples[static_cast<std::size_t>(s)];
            glm::vec3 previous = c[0];
            for (int i = 1; i <= count; ++i) {
                const float u = static_cast<float>(i) / static_cast<float>(count);
                const glm::vec3 point = BezierPath::Evaluate(c, u);
                const float next = arc + glm::distance(previous, point);
                visit(s, static_cast<float>(i - 1) / static_cast<float>(count), u, arc, next);
                arc = next;
                previous = point;
            }
        }
        return arc;
    };
    length_ = walk([](int, float, float, float, float) {});
    // Rounds to a whole number of steps and then stretches the step to fit: length 10 at spacing 3
    // gives 3 divisions of 3.33. An open path then has 4 vertices, a closed one 3, because the
    // vertex at arc length 10 would repeat vertex 0.
    const int divisions = std::max(1, static_cast<int>(std::lround(length_ / spacing)));
    const float step = length_ / static_cast<float>(divisions);
    const int vertexCount = path.isClosed ? divisions : divisions + 1;
    closed_ = path.isClosed;
    points_.reserve(static_cast<std::size_t>(vertexCount));
    tangents_.reserve(static_cast<std::size_t>(vertexCount));
    int placed = 0;
    walk([&](int s, float u0, float u1, float arc0, float arc1) {
        const BezierPath::Segment& c = curves[static_cast<std::size_t>(s)];
        // A loop rather than an if, since one interval can hold several vertices or none.
        while (placed < vertexCount && static_cast<float>(placed) * step <= arc1) {
            const float target = static_cast<float>(placed) * step;
            // For an interval from arc 2.0 to 2.4, a target of 2.1 gives 0.25, so u lies a quarter
            // of the way from u0 to u1. An interval of zero length would divide by zero, hence the
            // test.
            const float along = arc1 > arc0 ? std::clamp((target - arc0) / (arc1 - arc0), 0.0f, 1.0f) : 0.0f;
            const float u = u0 + (u1 - u0) * along;
            points_.push_back(BezierPath::Evaluate(c, u));
            tangents_.push_back(BezierPath::Derivative(c, u));
            ++placed;
        }
    });
    // Rounding can leave the last vertex of an open path just beyond the measured length.
    while (static_cast<int>(points_.size()) < vertexCount) {
        const BezierPath::Segment& c = curves.back();
        points_.push_back(c[3]);
        tangents_.push_back(BezierPath::Derivative(c, 1));
    }
    // Pins the end to the last anchor exactly, whatever the interpolation rounded to.
    if (!closed_) points_.back() = curves.back()[3];

    const int n = NumPoints();
    for (int i = 0; i < n; ++i) {
        // A zero handle gives a zero derivative at the anchor; the chord stands in for it.
        const glm::vec3 chord = points_[static_cast<std::size_t>(closed_ || i + 1 < n ? Next(i) : i)] -
                                points_[static_cast<std::size_t>(closed_ || i > 0 ? (i + n - 1) % n : i)];
        // The chord can vanish too: on a closed path of two vertices, the next and the previous
        // are the same point. The direction is then +z.
        tangents_[static_cast<std::size_t>(i)] =
            SafeNormalize(tangents_[static_cast<std::size_t>(i)], SafeNormalize(chord, glm::vec3(0, 0, 1)));
    }
    times_.resize(static_cast<std::size_t>(n));
    // With 4 divisions, a closed path gets times 0, 0.25, 0.5 and 0.75, and SegmentEndTime
    // supplies the final 1; an open path stores that 1 itself.
    for (int i = 0; i < n; ++i) times_[static_cast<std::size_t>(i)] = static_cast<float>(i) / divisions;
    ComputeNormals();
    Finish();
}

// Needs at least one point and unit tangents. Flat paths take their plane's constant normal; full
// 3D paths carry the first normal along from vertex to vertex.
void VertexPath::ComputeNormals() {
    const std::size_t n = points_.size();
    normals_.assign(n, glm::vec3(0, 1, 0));
    if (space_ == PathSpace::xz) return;  // the plane's own normal
    if (space_ == PathSpace::xy) {
        normals_.assign(n, glm::vec3(0, 0, 1));
        return;
    }
    // Rotation-minimising frames by double reflection, so the normal does not twist.
    normals_[0] = AnyPerpendicular(tangents_[0]);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const glm::vec3 v1 = points_[i + 1] - points_[i];
        const float c1 = glm::dot(v1, v1);
        // Coincident vertices define no reflection plane, so the normal is copied on.
        if (c1 <= 0) {
            normals_[i + 1] = normals_[i];
            continue;
        }
        // First reflection, across the plane halfway between the two vertices; it carries the
        // normal and the tangent over together.
        const glm::vec3 rL = normals_[i] - (2 / c1) * glm::dot(v1, normals_[i]) * v1;
        const glm::vec3 tL = tangents_[i] - (2 / c1) * glm::dot(v1, tangents_[i]) * v1;
        // Second reflection, which turns the carried tangent tL onto the real next tangent. If
        // they already agree, c2 is 0 and the step is skipped to avoid dividing by it.
        const glm::vec3 v2 = tangents_[i + 1] - tL;
        const float c2 = glm::dot(v2, v2);
        const glm::vec3 r = c2 > 0 ? rL - (2 / c2) * glm::dot(v2, rL) * v2 : rL;
        const glm::vec3 t = tangents_[i + 1];
        // Removes any part along the tangent, so rounding errors do not build up from vertex to
        // vertex.
        normals_[i + 1] = SafeNormalize(r - glm::dot(r, t) * t, AnyPerpendicular(t));
    }
    if (!closed_ || n < 3) return;
    // Spread the twist that a loop accumulates evenly over its vertices, so the normal meets
    // itself where the loop closes.
    const glm::vec3 t0 = tangents_[0];
    // Projected to be perpendicular to t0, so that the angle to the first normal can be measured
    // around that one axis.
    glm::vec3 last = normals_[n - 1] - glm::dot(normals_[n - 1], t0) * t0;
    last = SafeNormalize(last, normals_[0]);
    // The signed angle about t0 that turns the last normal onto the first.
    const float angle = std::atan2(glm::dot(glm::cross(last, normals_[0]), t0), glm::dot(last, normals_[0]));
    for (std::size_t i = 1; i < n; ++i) {
        // With a 90 degree twist and 4 vertices, vertices 1 to 3 turn by 22.5, 45 and 67.5
        // degrees, which leaves an equal 22.5 for the step back to vertex 0.
        const float share = angle * static_cast<float>(i) / static_cast<float>(n);
        normals_[i] = glm::angleAxis(share, tangents_[i]) * normals_[i];
    }
}

// Fills clearance_[s][w] with a lower bound on the distance from any point of segment s to the
// segments more than kWindows[w] indices away. FindClosest uses it to prove a local answer.
// Distances are unscaled, and infinity means that no segment lies outside the window.
void VertexPath::Finish() {
    const int segments = SegmentCount();
    tree_.Build(points_, segments, closed_);
    clearance_.assign(static_cast<std::size_t>(segments), {});
    const glm::vec3 unit(1, 1, 1);
    for (int s = 0; s < segments; ++s) {
        const glm::vec3 a = points_[static_cast<std::size_t>(s)], b = points_[static_cast<std::size_t>(Next(s))];
        const glm::vec3 middle = (a + b) * 0.5f;
        const float halfLength = glm::distance(a, b) * 0.5f;
        for (std::size_t w = 0; w < kWindows.size(); ++w) {
            // Any point of this segment lies within halfLength of its middle, so the distance
            // from the middle minus halfLength bounds the segment-to-segment distance from below.
            const PathSegmentTree::Hit nearest = tree_.Nearest(points_, middle, unit, kInfinity, {s, kWindows[w]});
            // If the nearest outside segment is 5 from the middle of a segment of length 2, the
            // clearance is 5 - 1 = 4. Overlaps would go negative and are held at 0.
            clearance_[static_cast<std::size_t>(s)][w] =
                nearest.segment < 0 ? kInfinity : std::max(0.0f, std::sqrt(nearest.distanceSquared) - halfLength);
        }
    }
}

int VertexPath::SegmentCount() const {
    const int n = NumPoints();
    if (n < 2) return 0;
    return closed_ ? n : n - 1;
}

// The last vertex of an open path is its own successor, so a lone vertex blends with itself and no
// index runs past the end.
int VertexPath::Next(int vertex) const {
    const int n = NumPoints();
    return vertex + 1 < n ? vertex + 1 : (closed_ ? 0 : vertex);
}

// The closing segment of a loop ends at time 1, which has no entry in times_.
float VertexPath::SegmentEndTime(int segment) const {
    return segment + 1 < NumPoints() ? times_[static_cast<std::size_t>(segment + 1)] : 1.0f;
}

// On 4 equal segments, segment 3 at fraction 0.5 gives 0.75 + 0.25 * 0.5 = 0.875.
float VertexPath::TimeAt(Location at) const {
    if (SegmentCount() == 0) return 0;
    const float start = times_[static_cast<std::size_t>(at.segment)];
    return start + (SegmentEndTime(at.segment) - start) * at.fraction;
}

// Tries the record's segment first and otherwise computes a guess. With 4 segments, t = 0.6 gives
// 2.4, so segment 2, which starts at 0.5, and a fraction of 0.1 / 0.25 = 0.4.
VertexPath::Location VertexPath::Locate(float t, EndOfPathInstruction end, const TimeOnPath& record) const {
    const int segments = SegmentCount();
    if (segments == 0) return {};
    t = ApplyEndRule(t, end);
    // Both ends count as inside, so a time exactly on a shared vertex stays in the record's
    // segment, with fraction 1 or 0.
    auto contains = [&](int s) { return times_[static_cast<std::size_t>(s)] <= t && t <= SegmentEndTime(s); };
    int s = record.previousIndex;
    if (s < 0 || s >= segments || !contains(s)) {
        // Vertices are evenly spaced in time, so the guess is off by rounding at most.
        s = std::clamp(static_cast<int>(t * static_cast<float>(segments)), 0, segments - 1);
        while (s > 0 && t < times_[static_cast<std::size_t>(s)]) --s;
        while (s + 1 < segments && t > SegmentEndTime(s)) ++s;
    }
    const float start = times_[static_cast<std::size_t>(s)], span = SegmentEndTime(s) - start;
    return {s, span > 0 ? std::clamp((t - start) / span, 0.0f, 1.0f) : 0.0f};
}

// An index out of range is clamped to the nearer end, on closed paths too.
glm::vec3 VertexPath::GetPoint(int index, const PathPlacement& placement) const {
    const PathPlacement& p = placement.Or(bakedPlacement_);
    if (points_.empty()) return p.position;
    return p.TransformPoint(points_[static_cast<std::size_t>(std::clamp(index, 0, NumPoints() - 1))]);
}

// Blends along the straight chord between two vertices, not along the original curve, so the
// vertex spacing sets the accuracy.
glm::vec3 VertexPath::GetPointAtTime(float t, EndOfPathInstruction end, const PathPlacement& placement,
                                     TimeOnPath& record) const {
    const PathPlacement& p = placement.Or(bakedPlacement_);
    if (points_.empty()) {
        record = {};
        return p.position;
    }
    const Location at = Locate(t, end, record);
    const int next = Next(at.segment);
    record = {at.segment, next, at.fraction};
    return p.TransformPoint(
        glm::mix(points_[static_cast<std::size_t>(at.segment)], points_[static_cast<std::size_t>(next)], at.fraction));
}

glm::vec3 VertexPath::GetDirectionAtTime(float t, EndOfPathInstruction end, const PathPlacement& placement,
                                         TimeOnPath& record) const {
    const PathPlacement& p = placement.Or(bakedPlacement_);
    if (points_.empty()) {
        record = {};
        return p.rotation * glm::vec3(0, 0, 1);
    }
    const Location at = Locate(t, end, record);
    const int next = Next(at.segment);
    record = {at.segment, next, at.fraction};
    const glm::vec3 a = tangents_[static_cast<std::size_t>(at.segment)];
    // The blend of two unit vectors is shorter than 1 and can vanish when they are opposed; the
    // segment's first tangent then stands in.
    const glm::vec3 local = SafeNormalize(glm::mix(a, tangents_[static_cast<std::size_t>(next)], at.fraction), a);
    // Scale changes the length and, when uneven, the direction, so the result is normalised again.
    return SafeNormalize(p.TransformDirection(local), p.rotation * local);
}

glm::vec3 VertexPath::GetNormalAtTime(float t, EndOfPathInstruction end, const PathPlacement& placement,
                                      TimeOnPath& record) const {
    const PathPlacement& p = placement.Or(bakedPlacement_);
    if (points_.empty()) {
        record = {};
        return p.rotation * glm::vec3(0, 1, 0);
    }
    const Location at = Locate(t, end, record);
    const int next = Next(at.segment);
    record = {at.segment, next, at.fraction};
    const glm::vec3 a = normals_[static_cast<std::size_t>(at.segment)];
    const glm::vec3 local = SafeNormalize(glm::mix(a, normals_[static_cast<std::size_t>(next)], at.fraction), a);
    // A normal turns with the inverse transpose, which for a scale is the reciprocal scale.
    return SafeNormalize(p.rotation * (local / p.scale), p.rotation * local);
}

// Nearest segment within halfWidth indices of center. Segments within `measured` indices are left
// out, as an earlier, narrower call covered them; a negative value leaves out none. On a tie the
// segment measured first is kept.
PathSegmentTree::Hit VertexPath::BestInWindow(int center, int halfWidth, glm::vec3 query, glm::vec3 scale,
                                              int measured) const {
    const int segments = SegmentCount();
    const int points = NumPoints();
    PathSegmentTree::Hit best;
    const auto keep = [&best](PathSegmentTree::Hit hit, int segment) {
        if (hit.distanceSquared < best.distanceSquared) {
            hit.segment = segment;
            best = hit;
        }
    };
    // Past this size the wrapped window would meet itself and measure segments twice: a half-width
    // of 8 spans 17 segments.
    if (closed_ && 2 * halfWidth + 1 >= segments) {
        // A short loop is measured whole, once, in index order.
        for (int s = 0; s < segments; ++s) {
            if (tree_.IndexDistance(s, center) <= measured) continue;
            keep(PathSegmentTree::Project(points_[static_cast<std::size_t>(s)] * scale,
                                          points_[static_cast<std::size_t>(Next(s))] * scale, query),
                 s);
            ++measured_;
        }
        return best;
    }
    // Segments first..last in order (around the loop when closed); the window is the hot loop of
    // every ball's step, so each vertex is scaled once and the index wraps without a division.
    const auto measure = [&](int first, int last) {
        if (first > last) return;
        // The double modulo handles a negative start: -3 in a loop of 10 becomes 7.
        int s = closed_ ? ((first % segments) + segments) % segments : first;
        glm::vec3 a = points_[static_cast<std::size_t>(s)] * scale;
        for (int i = first; i <= last; ++i) {
            const int next = s + 1 < points ? s + 1 : 0;
            const glm::vec3 b = points_[static_cast<std::size_t>(next)] * scale;
            keep(PathSegmentTree::Project(a, b, query), s);
            a = b;
            s = next;
        }
        measured_ += last - first + 1;
    };
    int first = center - halfWidth, last = center + halfWidth;
    if (!closed_) {
        // An open path ends the window at its ends.
        first = std::max(first, 0);
        last = std::min(last, segments - 1);
    }
    if (measured < 0) {
        measure(first, last);
    } else {
        // The ring on either side of what was measured: center 20, half-width 8 and measured 2
        // give 12 to 17 and 23 to 28.
        measure(first, std::min(last, center - measured - 1));
        measure(std::max(first, center + measured + 1), last);
    }
    return best;
}

// Walks from the record's segment to a local best, then tries to prove that nothing farther along
// the path is nearer, and searches the tree when it cannot. Query and points are compared in
// scaled local space.
VertexPath::Location VertexPath::FindClosest(glm::vec3 query, glm::vec3 scale, const TimeOnPath& record) const {
    measured_ = 0;
    const int segments = SegmentCount();
    if (segments == 0) return {};
    int center = record.previousIndex;
    // The record may hold an index that does not fit this path, so it is wrapped on a loop and
    // clamped on an open path.
    center = closed_ ? ((center % segments) + segments) % segments : std::clamp(center, 0, segments - 1);
    PathSegmentTree::Hit best;
    bool settled = false;
    for (int climb = 0; climb < kMaxClimbSteps; ++climb) {
        best = BestInWindow(center, kWindows[0], query, scale);
        // The center being the best of its own window ends the walk; otherwise the window moves to
        // the better segment.
        if (best.segment == center) {
            settled = true;
            break;
        }
        center = best.segment;
    }
    if (settled) {
        // Scaling shrinks a distance by no more than the smallest axis factor, so this turns the
        // unscaled clearance into a bound that holds for any direction.
        const float minScale = std::min({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        const float distance = std::sqrt(best.distanceSquared);
        for (std::size_t w = 0; w < kWindows.size(); ++w) {
            if (w > 0) {
                // Only the segments the narrower window left out: the nearest of those it measured is `best`.
                const PathSegmentTree::Hit wider =
                    BestInWindow(best.segment, kWindows[w], query, scale, kWindows[w - 1]);
                if (wider.distanceSquared < best.distanceSquared) break;  // a nearer stretch: search all
            }
            // Segments outside the window are at least the clearance from the best point, hence at
            // least clearance minus distance from the query. With clearance 4 and distance 1.5, 3
            // <= 4 holds: the others are at least 2.5 away, so the local answer stands.
            if (2 * distance <= minScale * clearance_[static_cast<std::size_t>(best.segment)][w])
                return {best.segment, best.fraction};
        }
    }
    // Bounded by the local best, so the tree reports a segment only if it is strictly nearer;
    // otherwise the local answer is kept.
    const PathSegmentTree::Hit global =
        tree_.Nearest(points_, query, scale, best.segment < 0 ? kInfinity : best.distanceSquared);
    ++measured_;  // the whole-path search counts once; it is the rare case
    if (global.segment >= 0) best = global;
    if (best.segment < 0) return {};
    return {best.segment, best.fraction};
}

float VertexPath::GetClosestTimeOnPath(const glm::vec3& world, const PathPlacement& placement,
                                       TimeOnPath& record) const {
    const PathPlacement& p = placement.Or(bakedPlacement_);
    if (points_.empty()) {
        record = {};
        return 0;
    }
    // Undoing just the position and rotation keeps distances as they are in the world, so the
    // nearest segment there is the nearest in the world. Scaling keeps fractions along a segment,
    // so TimeAt can use the result directly.
    const Location at = FindClosest(p.ToScaledLocal(world), p.scale, record);
    record = {at.segment, Next(at.segment), at.fraction};
    return TimeAt(at);
}

glm::vec3 VertexPath::GetClosestPointOnPath(const glm::vec3& world, const PathPlacement& placement,
                                            TimeOnPath& record) const {
    const PathPlacement& p = placement.Or(bakedPlacement_);
    if (points_.empty()) {
        record = {};
        return p.position;
    }
    const Location at = FindClosest(p.ToScaledLocal(world), p.scale, record);
    const int next = Next(at.segment);
    record = {at.segment, next, at.fraction};
    // Interpolates the unscaled points and applies the full placement afterwards, so the scale
    // enters once.
    return p.TransformPoint(
        glm::mix(points_[static_cast<std::size_t>(at.segment)], points_[static_cast<std::size_t>(next)], at.fraction));
}

}  // namespace rollworks
