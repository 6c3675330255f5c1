// A Bezier path baked once into vertices spaced evenly along the curve, each with its tangent,
// normal and normalised time (0 at the start, 1 at the end; a closed path's last segment runs
// back to vertex 0 at time 1). Points are kept in the owner's local space; every query takes a
// placement snapshot that puts them into the world, and a caller-owned TimeOnPath record.
//
// Closest-point queries search from the record: the segments around its vertex first, then,
// only if that answer cannot be proven the nearest, the whole path. The proof is a clearance
// baked per segment: how far the rest of the path stays from it. A point nearer to a segment
// than half that clearance cannot be nearer to any segment outside the searched window, so a
// ball that keeps close to its path never pays for more than a window of segments.
#pragma once

#include <array>
#include <vector>

#include "engine/path/BezierPath.h"
#include "engine/path/EndOfPathInstruction.h"
#include "engine/path/PathPlacement.h"
#include "engine/path/PathSegmentTree.h"
#include "engine/path/PathSpace.h"
#include "engine/path/TimeOnPath.h"

namespace rollworks {

class VertexPath {
public:
    // Bounds what a tiny spacing on a long path may cost: the spacing grows instead.
    static constexpr int kMaxVertices = 50'000;
    static constexpr float kDefaultSpacing = 0.1f;

    // A path with no vertices: every point query answers the placement's position.
    VertexPath() = default;
    // Bakes `path` with vertices `spacing` apart along the curve (the spacing is adjusted so
    // that they divide the length evenly). `placement` is the owner's placement at bake time,
    // used by queries whose snapshot cannot be inverted.
    VertexPath(const BezierPath& path, float spacing, const PathPlacement& placement);

    int NumPoints() const { return static_cast<int>(points_.size()); }
    bool isClosedLoop() const { return closed_; }
    PathSpace space() const { return space_; }
    float length() const { return length_; }  // along the curve, in local units
    const std::vector<glm::vec3>& localPoints() const { return points_; }
    const std::vector<glm::vec3>& localTangents() const { return tangents_; }
    const std::vector<glm::vec3>& localNormals() const { return normals_; }
    const std::vector<float>& times() const { return times_; }
    const PathPlacement& bakedPlacement() const { return bakedPlacement_; }

    // Vertex `index` (clamped to the vertices) in the world.
    glm::vec3 GetPoint(int index, const PathPlacement& placement) const;
    glm::vec3 GetPointAtTime(float t, EndOfPathInstruction end, const PathPlacement& placement,
                             TimeOnPath& record) const;
    // The unit tangent at time t, in the world.
    glm::vec3 GetDirectionAtTime(float t, EndOfPathInstruction end, const PathPlacement& placement,
                                 TimeOnPath& record) const;
    glm::vec3 GetNormalAtTime(float t, EndOfPathInstruction end, const PathPlacement& placement,
                              TimeOnPath& record) const;
    // The time of the point of the path nearest to `world`.
    float GetClosestTimeOnPath(const glm::vec3& world, const PathPlacement& placement, TimeOnPath& record) const;
    glm::vec3 GetClosestPointOnPath(const glm::vec3& world, const PathPlacement& placement, TimeOnPath& record) const;

    // How many segments the last closest query measured (for tests and benchmarks).
    int lastSegmentsMeasured() const { return measured_; }

private:
    // Half-widths of the windows searched around the record before the whole path.
    static constexpr std::array<int, 3> kWindows{4, 16, 64};

    struct Location {
        int segment = 0;
        float fraction = 0;
    };

    int SegmentCount() const;
    int Next(int vertex) const;
    float TimeAt(Location at) const;
    float SegmentEndTime(int segment) const;
    Location Locate(float t, EndOfPathInstruction end, const TimeOnPath& record) const;
    Location FindClosest(glm::vec3 scaledLocal, glm::vec3 scale, const TimeOnPath& record) const;
    // The nearest segment within `halfWidth` of `center`, leaving out those within `measured`
    // (already measured by a narrower window); none when every one is left out.
    PathSegmentTree::Hit BestInWindow(int center, int halfWidth, glm::vec3 query, glm::vec3 scale,
                                      int measured = -1) const;
    void ComputeNormals();
    void Finish();

    PathSpace space_ = PathSpace::xyz;
    bool closed_ = false;
    float length_ = 0;
    std::vector<glm::vec3> points_;
    std::vector<glm::vec3> tangents_;
    std::vector<glm::vec3> normals_;
    std::vector<float> times_;
    PathPlacement bakedPlacement_ = PathPlacement::Identity();
    PathSegmentTree tree_;
    // Per segment and window: the least distance from the segment to any segment outside the
    // window (a lower bound), infinite when the window covers the whole path.
    std::vector<std::array<float, kWindows.size()>> clearance_;
    mutable int measured_ = 0;
};

}  // namespace rollworks
