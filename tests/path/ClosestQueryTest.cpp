// The hinted closest-point search against a brute-force search, on a looping 3D path, while a
// point follows the path, jumps across it and strays far from it.
#include <gtest/gtest.h>

#include <random>

#include "PathFixtures.h"
#include "engine/path/VertexPath.h"

namespace rollworks::testing {
namespace {

float LoopDistance(float a, float b) {
    const float d = std::abs(a - b);
    return std::min(d, 1 - d);
}

struct Placed {
    const char* name;
    PathPlacement placement;
};

class ClosestQueryTest : public ::testing::TestWithParam<Placed> {};

TEST_P(ClosestQueryTest, HintedSearchMatchesBruteForceWhileFollowingJumpingAndStraying) {
    const VertexPath path(WavyLoop(), 0.25f, PathPlacement::Identity());
    const PathPlacement& placement = GetParam().placement;
    const float spacingInTime = 1.0f / static_cast<float>(path.NumPoints());
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1, 1), time(0, 1);
    // Lives outside the loop on purpose: each query leaves its result here as the hint for the
    // next.
    TimeOnPath record;
    float t = 0;
    int jumps = 0;
    for (int i = 0; i < 3000; ++i) {
        glm::vec3 q;
        // Queries 0, 97, 194 up to 2910 jump, 31 in all. The 96 steps between two jumps cover
        // about 0.067 of the path, and a time that passes 1 is wrapped by Loop.
        if (i % 97 == 0) {
            t = time(random);  // a jump across the path
            ++jumps;
        } else {
            t += 0.0007f;
        }
        // The point look-ups write to the record they are given, so they get their own and leave
        // the hint alone.
        TimeOnPath scratch;
        q = path.GetPointAtTime(t, EndOfPathInstruction::Loop, placement, scratch) +
            glm::vec3(unit(random), unit(random), unit(random)) * 0.4f;
        // The path time t is kept, so the query after a stray one has to find its way back from a
        // far hint.
        const bool far = i % 331 == 0;
        if (far) q = glm::vec3(unit(random), unit(random), unit(random)) * 25.0f;
        const float hinted = path.GetClosestTimeOnPath(q, placement, record);
        const BruteForce expected = ClosestByBruteForce(path, placement, q);
        const glm::vec3 point = path.GetPointAtTime(hinted, EndOfPathInstruction::Loop, placement, scratch);
        ASSERT_NEAR(glm::distance(point, q), expected.distance, 1e-3f) << "query " << i;
        // Far from the path two stretches may be equally near; close to it the times agree.
        if (!far) {
            ASSERT_LE(LoopDistance(hinted, expected.time), spacingInTime) << "query " << i;
        }
    }
    EXPECT_GT(jumps, 20);
}

// The second placement scales the axes unequally and mirrors z, so the point nearest in local
// space need not be nearest in the world. The names become test name suffixes and must stay unique
// and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Placements, ClosestQueryTest,
                         ::testing::Values(Placed{"identity", PathPlacement::Identity()},
                                           Placed{"movedTurnedStretched",
                                                  {{5, -2, 7},
                                                   glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 0.5f))),
                                                   {1.5f, 0.6f, -2.0f}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClosestQueryCostTest, AFollowingQueryMeasuresTheSameFewSegmentsOnShortAndLongPaths) {
    // The same spacing on a loop about 100 and about 10,000 vertices long; the point moves
    // 0.2 units per query (a fast ball's physics step) and stays 0.3 units off the path.
    for (const auto& [anchors, radius] : {std::pair{8, 10.0f}, std::pair{256, 1000.0f}}) {
        const VertexPath path(WavyLoop(anchors, radius), 0.6f, PathPlacement::Identity());
        TimeOnPath record, scratch;
        int most = 0;
        for (float t = 0; t < 1; t += 0.2f / path.length()) {
            const glm::vec3 q = path.GetPointAtTime(t, EndOfPathInstruction::Loop, PathPlacement::Identity(), scratch) +
                                glm::vec3(0, 0.3f, 0);
            path.GetClosestTimeOnPath(q, PathPlacement::Identity(), record);
            // The first query is left out because its record is still the default one and gives no
            // useful hint.
            if (t > 0) most = std::max(most, path.lastSegmentsMeasured());
        }
        EXPECT_LE(most, 18) << path.NumPoints() << " vertices";
    }
}

TEST(ClosestQueryRecordTest, AnyRecordIsOnlyAHint) {
    const VertexPath path(WavyLoop(), 0.25f, PathPlacement::Identity());
    const glm::vec3 q(0, 8, 10.5f);
    // The loop is mirrored in x = 0, so two stretches are about equally near to q; only the
    // distance is compared.
    const BruteForce expected = ClosestByBruteForce(path, PathPlacement::Identity(), q);
    for (const TimeOnPath garbage : {TimeOnPath{-5, 3, 0.5f}, TimeOnPath{1 << 30, 7, -2}, TimeOnPath{123, 124, 9}}) {
        TimeOnPath record = garbage;
        const glm::vec3 point = path.GetClosestPointOnPath(q, PathPlacement::Identity(), record);
        EXPECT_NEAR(glm::distance(point, q), expected.distance, 1e-3f);
        EXPECT_EQ(record.nextIndex, (record.previousIndex + 1) % path.NumPoints());
        EXPECT_GE(record.percentBetweenIndices, 0);
        EXPECT_LE(record.percentBetweenIndices, 1);
    }
}

}  // namespace
}  // namespace rollworks::testing
