// Points, directions and normals at a time under the three end-of-path rules, the even
// spacing of the baked vertices, and paths kept to their plane.
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "PathFixtures.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/path/PathOwner.h"

namespace rollworks::testing {
namespace {

// Bakes small paths whose answers can be worked out by hand and queries them by time, mostly in
// the identity placement. A query takes the time, the end rule, the placement and a record, and
// leaves in the record the pair of vertices it used. The later tests query a path through its
// PathOwner, whose placement is the fallback, and bake authored data that has no sensible curve.
const PathPlacement kIdentity = PathPlacement::Identity();

// Compares by distance, so the tolerance is a radius round the expected point; a NaN in either
// point fails the check.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(glm::distance(actual, expected), 0, tolerance) << actual.x << " " << actual.y << " " << actual.z;
}

// A straight open path from the origin to (10, 0, 0).
BezierPath Line() {
    BezierPath path;
    // Handles are offsets from their anchor, so the control points lie at x = 0, 2, 8 and 10. The
    // curve does not move evenly in its own parameter: a quarter of the way it is at 2.125, not
    // 2.5. Even spacing therefore has to come from measured length.
    path.anchors = {{{0, 0, 0}, {}, {2, 0, 0}}, {{10, 0, 0}, {-2, 0, 0}, {}}};
    return path;
}

TEST(TimeQueryTest, LoopWrapsTimeOneToTheStartOnOpenAndClosedPaths) {
    for (const BezierPath& bezier : {Line(), WavyLoop()}) {
        const VertexPath path(bezier, 0.3f, kIdentity);
        TimeOnPath record;
        const glm::vec3 start = path.GetPointAtTime(0, EndOfPathInstruction::Loop, kIdentity, record);
        ExpectNear(path.GetPointAtTime(1, EndOfPathInstruction::Loop, kIdentity, record), start);
        ExpectNear(path.GetDirectionAtTime(1, EndOfPathInstruction::Loop, kIdentity, record),
                   path.GetDirectionAtTime(0, EndOfPathInstruction::Loop, kIdentity, record));
        // The checks above only compare time 1 with time 0; this one ties both to the first
        // vertex.
        ExpectNear(path.GetPointAtTime(1, EndOfPathInstruction::Loop, kIdentity, record), path.GetPoint(0, kIdentity));
    }
}

TEST(TimeQueryTest, EndRulesOnAStraightLine) {
    const VertexPath path(Line(), 0.5f, kIdentity);
    struct Case {
        float t;
        EndOfPathInstruction end;
        float x;
    };
    // On this line x is ten times the time left after the end rule. Loop keeps the fraction, so
    // -0.25 becomes 0.75 and gives 7.5. Stop clamps to 0 and 1. Reverse runs back and forth, so
    // 1.25 becomes 0.75, while 2.25 and -0.25 both become 0.25.
    for (const Case& c :
         {Case{0.25f, EndOfPathInstruction::Loop, 2.5f}, Case{1.25f, EndOfPathInstruction::Loop, 2.5f},
          Case{-0.25f, EndOfPathInstruction::Loop, 7.5f}, Case{1, EndOfPathInstruction::Stop, 10},
          Case{1.5f, EndOfPathInstruction::Stop, 10}, Case{-1, EndOfPathInstruction::Stop, 0},
          Case{1.25f, EndOfPathInstruction::Reverse, 7.5f}, Case{2.25f, EndOfPathInstruction::Reverse, 2.5f},
          Case{-0.25f, EndOfPathInstruction::Reverse, 2.5f}}) {
        TimeOnPath record;
        EXPECT_NEAR(path.GetPointAtTime(c.t, c.end, kIdentity, record).x, c.x, 1e-3f) << c.t;
    }
    TimeOnPath record;
    ExpectNear(path.GetDirectionAtTime(0.5f, EndOfPathInstruction::Stop, kIdentity, record), {1, 0, 0});
    // The line has 20 segments, so time 0.5 falls exactly on vertex 10; the pair starts at that
    // vertex instead of ending there.
    EXPECT_EQ(record.previousIndex, 10);
    EXPECT_EQ(record.nextIndex, 11);
}

TEST(TimeQueryTest, VerticesAreEvenlySpacedAlongTheCurve) {
    const VertexPath line(Line(), 0.5f, kIdentity);
    // Ten units at 0.5 make 20 segments, and an open path has one vertex more than it has
    // segments.
    ASSERT_EQ(line.NumPoints(), 21);
    EXPECT_NEAR(line.length(), 10, 1e-3f);
    for (int i = 0; i < line.NumPoints(); ++i) EXPECT_NEAR(line.localPoints()[i].x, 0.5f * i, 1e-3f) << i;

    // Four anchors with the usual circle handles: a circle of radius 5 to within 0.03 %.
    BezierPath circle;
    circle.isClosed = true;
    // The handle length for a quarter circle is 4/3 (sqrt(2) - 1), about 0.5523, times the radius.
    const float k = 0.5523f * 5;
    circle.anchors = {{{5, 0, 0}, {0, 0, -k}, {0, 0, k}},
                      {{0, 0, 5}, {k, 0, 0}, {-k, 0, 0}},
                      {{-5, 0, 0}, {0, 0, k}, {0, 0, -k}},
                      {{0, 0, -5}, {-k, 0, 0}, {k, 0, 0}}};
    const VertexPath round(circle, 0.2f, kIdentity);
    // An error of 0.03 % on a length of 31.416 is about 0.0094, which the tolerance just covers.
    EXPECT_NEAR(round.length(), glm::two_pi<float>() * 5, 0.01f);
    // A closed path has as many segments as vertices, since the last one leads back to vertex 0.
    // That is also why time i is i / n and the last vertex stays below 1.
    const float expected = round.length() / static_cast<float>(round.NumPoints());
    for (int i = 0; i < round.NumPoints(); ++i) {
        const float chord = glm::distance(round.localPoints()[i], round.localPoints()[(i + 1) % round.NumPoints()]);
        EXPECT_NEAR(chord, expected, expected * 0.01f) << i;
        EXPECT_NEAR(round.times()[i], static_cast<float>(i) / round.NumPoints(), 1e-6f);
    }
}

TEST(TimeQueryTest, AnXzPathStaysInItsPlaneInTheWorld) {
    BezierPath bezier = WavyLoop();  // authored with heights, which the xz space drops
    bezier.space = PathSpace::xz;
    const VertexPath path(bezier, 0.25f, kIdentity);
    EXPECT_EQ(path.space(), PathSpace::xz);
    // Turning about y keeps the plane level, and scaling leaves a height of 0 at 0, so every point
    // must lie at the placement's height of 4.
    const PathPlacement placed{{3, 4, 5}, glm::angleAxis(1.1f, glm::vec3(0, 1, 0)), {2, 2, 2}};
    TimeOnPath record;
    for (float t = 0; t < 1; t += 0.01f) {
        EXPECT_NEAR(path.GetPointAtTime(t, EndOfPathInstruction::Loop, placed, record).y, 4, 1e-4f);
        EXPECT_NEAR(path.GetDirectionAtTime(t, EndOfPathInstruction::Loop, placed, record).y, 0, 1e-5f);
        ExpectNear(path.GetNormalAtTime(t, EndOfPathInstruction::Loop, placed, record), {0, 1, 0});
    }
    EXPECT_NEAR(path.GetClosestPointOnPath({0, 30, 0}, placed, record).y, 4, 1e-4f);
}

TEST(TimeQueryTest, NormalsOfA3dLoopArePerpendicularAndMeetWhereItCloses) {
    const VertexPath path(WavyLoop(), 0.25f, kIdentity);
    const int n = path.NumPoints();
    for (int i = 0; i < n; ++i) EXPECT_NEAR(glm::dot(path.localNormals()[i], path.localTangents()[i]), 0, 1e-4f);
    // A normal carried along a 3D curve generally comes back twisted about the tangent. The last
    // and first normals are one segment apart and may differ by only about 8 degrees.
    EXPECT_GT(glm::dot(path.localNormals()[n - 1], path.localNormals()[0]), 0.99f);
}

TEST(PathOwnerTest, BakesOnceInTheOwnersPlacementAndAnUnfilledSnapshotFallsBackToIt) {
    Scene scene("paths", false);
    Node& node = scene.CreateNode("path");
    node.SetWorldPosition({0, 0, 20});
    node.SetWorldEulerAngles({0, 90, 0});
    PathOwner& owner = node.AddComponent<PathOwner>();
    owner.path = Line();
    owner.vertexSpacing = 0.5f;
    const auto baked = owner.GetVertexPath();
    // The same object must come back, not an equal one.
    EXPECT_EQ(owner.GetVertexPath(), baked);
    TimeOnPath record;
    const glm::vec3 viaOwner = baked->GetPointAtTime(0.5f, EndOfPathInstruction::Loop, owner.GetPlacement(), record);
    ExpectNear(viaOwner, node.TransformPoint({5, 0, 0}));
    // A default PathPlacement counts as unfilled, so the query uses the placement the path was
    // baked in.
    ExpectNear(baked->GetPointAtTime(0.5f, EndOfPathInstruction::Loop, PathPlacement{}, record), viaOwner);

    owner.path.anchors[1].position = {20, 0, 0};
    // Rebaking makes a new path object and leaves the one already handed out unchanged.
    owner.Rebake();
    EXPECT_NE(owner.GetVertexPath(), baked);
    EXPECT_NEAR(owner.GetVertexPath()->length(), 20, 1e-2f);
    EXPECT_NEAR(baked->length(), 10, 1e-2f);  // holders keep what they were given
}

TEST(BadPathTest, DegenerateAuthoredPathsBakeToSomethingQueriesCanAnswer) {
    struct Case {
        const char* name;
        BezierPath path;
        float spacing;
        int vertices;
    };
    BezierPath nan = Line();
    nan.anchors[1].handleIn.x = std::numeric_limits<float>::quiet_NaN();
    BezierPath coincident;
    coincident.anchors = {{{1, 2, 3}, {}, {}}, {{1, 2, 3}, {}, {}}};
    BezierPath single;
    single.anchors = {{{1, 2, 3}, {}, {}}};
    BezierPath huge = Line();
    huge.anchors[1].position = {1e6f, 0, 0};
    // Spacings of 0 and -3 both give 101 vertices, the result of a 0.1 spacing over 10 units. The
    // huge path would ask for about 1e12 segments and is held to kMaxVertices of them, plus the
    // end vertex. Coincident anchors collapse to one vertex, and a NaN handle leaves none.
    for (const Case& c : {Case{"empty", BezierPath{}, 0.1f, 0}, Case{"single", single, 0.1f, 1},
                          Case{"coincident", coincident, 0.1f, 1}, Case{"nan", nan, 0.1f, 0},
                          Case{"zeroSpacing", Line(), 0, 101}, Case{"negativeSpacing", Line(), -3, 101},
                          Case{"tinySpacingOnAHugePath", huge, 1e-6f, VertexPath::kMaxVertices + 1}}) {
        const VertexPath path(c.path, c.spacing, kIdentity);
        EXPECT_EQ(path.NumPoints(), c.vertices) << c.name;
        TimeOnPath record;
        const float t = path.GetClosestTimeOnPath({4, 5, 6}, kIdentity, record);
        EXPECT_TRUE(std::isfinite(t)) << c.name;
        // These must be finite even with no vertices, and index 99 lies past the end of the paths
        // with one vertex or none.
        for (const glm::vec3 v :
             {path.GetPointAtTime(0.3f, EndOfPathInstruction::Loop, kIdentity, record),
              path.GetDirectionAtTime(0.3f, EndOfPathInstruction::Stop, kIdentity, record),
              path.GetClosestPointOnPath({4, 5, 6}, kIdentity, record), path.GetPoint(99, kIdentity)})
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << c.name;
    }
}

}  // namespace
}  // namespace rollworks::testing
