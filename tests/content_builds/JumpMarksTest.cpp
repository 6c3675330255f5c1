// Jumps on the shipped builds: wherever the pieces along a path leave a gap that a ball flies
// across, the landing piece carries marks that show the jump (the take-off end, the way across
// and the landing), none of them where a ball rolls, and only the placed piece shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "BuildContentFixture.h"
#include "content/TrackMeshes.h"
#include "engine/core/Clone.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshHolder.h"

namespace rollworks::testing {
namespace {

class JumpMarksTest : public TrackTest {};

// The jumps each shipped build has: a fork with both channels starting in the air after it.
const std::map<std::string, int> kJumps = {
    {"builds/set1/build1", 0}, {"builds/set1/build2", 2}, {"builds/set1/build3", 0}, {"builds/set1/build4", 2},
    {"builds/set2/build1", 0}, {"builds/set2/build2", 2}, {"builds/set2/build3", 0}, {"builds/set2/build4", 2},
    {"builds/set3/build1", 0}, {"builds/set3/build2", 2}, {"builds/set3/build3", 0}, {"builds/set3/build4", 2},
};

float DistanceTo(PathOwner& path, glm::vec3 world, float* along = nullptr) {
    const VertexPath& baked = *path.GetVertexPath();
    TimeOnPath record;
    const glm::vec3 nearest = baked.GetClosestPointOnPath(world, path.GetPlacement(), record);
    if (along) {
        float walked = 0;
        const auto& points = baked.localPoints();
        for (int i = 1; i <= record.previousIndex; ++i)
            walked += glm::distance(points[static_cast<std::size_t>(i - 1)], points[static_cast<std::size_t>(i)]);
        *along = walked +
                 record.percentBetweenIndices * glm::distance(points[static_cast<std::size_t>(record.previousIndex)],
                                                              points[static_cast<std::size_t>(record.nextIndex)]);
    }
    return glm::distance(nearest, world);
}

// The baked vertex `distance` along the path from its start.
glm::vec3 PointAt(PathOwner& path, float distance) {
    const VertexPath& baked = *path.GetVertexPath();
    const auto& points = baked.localPoints();
    float walked = 0;
    int i = 1;
    for (; i < baked.NumPoints() && walked < distance; ++i)
        walked += glm::distance(points[static_cast<std::size_t>(i - 1)], points[static_cast<std::size_t>(i)]);
    return baked.GetPoint(i - 1, path.GetPlacement());
}

// Where a piece's channel starts: the middle of its first cross-section.
glm::vec3 ChannelStart(const BuildPiece& piece) {
    const Node& channel = *piece.node().Find("Channel");
    const auto& vertices = channel.GetComponent<MeshCollider>()->vertices();
    glm::vec3 sum(0);
    const std::size_t ring = 8;  // the channel's cross-section has eight corners
    for (std::size_t i = 0; i < ring; ++i) sum += vertices[i];
    return channel.TransformPoint(sum / static_cast<float>(ring));
}

std::vector<glm::vec3> WorldVertices(const Node& node) {
    std::vector<glm::vec3> out;
    for (const MeshVertex& v : node.GetComponent<MeshHolder>()->GetMesh()->vertices)
        out.push_back(node.TransformPoint(v.position));
    return out;
}

float Nearest(const std::vector<glm::vec3>& points, glm::vec3 to) {
    float best = std::numeric_limits<float>::max();
    for (const glm::vec3& p : points) best = std::min(best, glm::distance(p, to));
    return best;
}

bool HasLivePlacedOnly(const Node& node) {
    for (const auto& child : node.children()) {
        if (child->IsDestroyed()) continue;
        if (child->CompareTag(BuildPiece::PLACED_ONLY_TAG) || HasLivePlacedOnly(*child)) return true;
    }
    return false;
}

// A piece's stretch along one path, in distance from the path's start.
struct Span {
    float start = 0, end = 0;
    BuildPiece* piece = nullptr;
};

TEST_F(JumpMarksTest, EveryGapAlongAPathIsMarkedAsAJumpAndNothingElseIs) {
    const std::vector<BuildName> builds = AllBuilds();
    ASSERT_EQ(builds.size(), kJumps.size());
    for (const BuildName& name : builds) {
        SCOPED_TRACE(name.Template());
        TemplateResult templ = Content().Get(name.Template());
        ASSERT_TRUE(templ.ok());
        // The template as the content wrote it (a live build moves its path records away).
        Build& build = *templ.root->GetComponent<Build>();
        std::vector<BuildPiece*> pieces;
        for (int i = 0; i < build.GetTotalPieceCount(); ++i) pieces.push_back(build.GetBuildPiece(i));

        std::set<BuildPiece*> landings;
        for (const auto& record : build.pathsAndPiecesList) {
            PathOwner& path = *record.pathOwner;
            // Every piece that runs on this path, the main path's before a fork included.
            std::vector<Span> spans;
            for (BuildPiece* piece : pieces) {
                Span span{.piece = piece};
                const float offStart = DistanceTo(path, ChannelStart(*piece), &span.start);
                const float offEnd = DistanceTo(path, piece->pieceEndPosition->worldPosition(), &span.end);
                if (offStart < 0.4f && offEnd < 0.05f) spans.push_back(span);
            }
            std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
            for (std::size_t i = 1; i < spans.size(); ++i) {
                const Span &from = spans[i - 1], &to = spans[i];
                if (to.start - from.end < 0.2f) continue;
                SCOPED_TRACE(path.node().name() + ": a jump into " + to.piece->node().name());
                landings.insert(to.piece);
                const Node* marks = to.piece->node().Find("Channel/Jump");
                ASSERT_NE(marks, nullptr);
                EXPECT_TRUE(marks->CompareTag(BuildPiece::PLACED_ONLY_TAG));
                ASSERT_NE(marks->GetComponent<MeshHolder>(), nullptr);
                const std::vector<glm::vec3> drawn = WorldVertices(*marks);
                ASSERT_FALSE(drawn.empty());
                // The take-off end, the way across (below the ball's way at its middle) and the
                // landing each have marks near them.
                const glm::vec3 middle = PointAt(path, (from.end + to.start) * 0.5f);
                EXPECT_LT(Nearest(drawn, from.piece->pieceEndPosition->worldPosition()), 0.8f);
                EXPECT_LT(Nearest(drawn, middle), kJumpArrowDepth + 0.2f);
                EXPECT_LT(Nearest(drawn, ChannelStart(*to.piece)), 0.8f);
                // Nothing drawn where a ball on any path of the build rolls or flies.
                for (const auto& other : build.pathsAndPiecesList)
                    for (const glm::vec3& p : drawn)
                        ASSERT_GE(DistanceTo(*other.pathOwner, p), kBallRadius + 0.05f)
                            << other.pathOwner->node().name() << " at " << p.x << "," << p.y << "," << p.z;
            }
        }
        EXPECT_EQ(static_cast<int>(landings.size()), kJumps.at(name.Template()));
        for (BuildPiece* piece : pieces)
            EXPECT_EQ(piece->node().Find("Channel/Jump") != nullptr, landings.contains(piece)) << piece->node().name();

        // The dragged piece and the place it goes to show the piece alone.
        Node* root = nullptr;
        Load([&] { root = Instantiate(*templ.root, glm::vec3(0), glm::quat(1, 0, 0, 0)); });
        Build& live = *root->GetComponent<Build>();
        for (int i = 0; i < live.GetTotalPieceCount(); ++i) {
            BuildPiece& piece = *live.GetBuildPiece(i);
            if (!piece.node().Find("Channel/Jump")) continue;
            for (bool highlighted : {true, false}) {
                BuildPiece* copy = piece.MakeRaycastedCopy(highlighted);
                ASSERT_NE(copy, nullptr);
                EXPECT_FALSE(HasLivePlacedOnly(copy->node())) << piece.node().name();
                Destroy(copy->node());
            }
        }
        Destroy(*root);
    }
}

}  // namespace
}  // namespace rollworks::testing
