// The builds as the content expands them, checked against what the track code relies on:
// path ids 0, 1, ... without gaps, every piece in exactly one path record, 6 to 14 pieces with
// 2 to 4 tagged frags each, gates and end markers on their piece's path, the base's volumes,
// materials and meshes that exist, the footprint; and per set its two-path build, swirl end,
// no-slowdown end and special piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "BuildContentFixture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshLibrary.h"
#include "game/track/SpecialEffect.h"

namespace rollworks::testing {
namespace {

class BuildContentTest : public TrackTest {};

template <class T>
std::vector<T*> All(const Node& root) {
    std::vector<T*> found;
    root.GetComponentsInChildren(found, true);
    return found;
}

void CollectTagged(const Node& node, const std::string& tag, std::vector<Node*>& out) {
    for (const auto& child : node.children()) {
        if (child->tag() == tag) out.push_back(child.get());
        CollectTagged(*child, tag, out);
    }
}

// The height of the floor's surface under (x, z): the highest triangle of its collider there.
float FloorHeight(const MeshCollider& floor, float x, float z) {
    float height = -1e9f;
    const auto& v = floor.vertices();
    const auto& i = floor.indices();
    for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
        const glm::vec3 a = v[static_cast<std::size_t>(i[t])], b = v[static_cast<std::size_t>(i[t + 1])],
                        c = v[static_cast<std::size_t>(i[t + 2])];
        const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        if (std::abs(d) < 1e-9f) continue;
        const float wa = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
        const float wb = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
        const float wc = 1 - wa - wb;
        if (wa >= -1e-4f && wb >= -1e-4f && wc >= -1e-4f) height = std::max(height, wa * a.y + wb * b.y + wc * c.y);
    }
    return height;
}

float DistanceToPath(PathOwner& path, glm::vec3 world) {
    TimeOnPath record;
    return glm::distance(path.GetVertexPath()->GetClosestPointOnPath(world, path.GetPlacement(), record), world);
}

// What one set's builds offer between them.
struct SetFeatures {
    bool twoPaths = false, swirlEnd = false, noSlowdownEnd = false, specialPiece = false;
    std::set<std::string> channelMaterials;
    std::vector<int> pieceCounts;
};

TEST_F(BuildContentTest, EveryBuildKeepsTheLimitsTheTrackCodeReliesOn) {
    const std::vector<BuildName> builds = AllBuilds();
    std::map<int, SetFeatures> sets;
    for (const BuildName& name : builds) {
        SCOPED_TRACE(name.Template());
        Node& root = *Content().Get(name.Template()).root;
        Build* build = root.GetComponent<Build>();
        ASSERT_NE(build, nullptr);
        SetFeatures& features = sets[name.set];
        ASSERT_TRUE(build->buildCenterTransform);
        EXPECT_EQ(build->buildCenterTransform->name(), "Center");
        EXPECT_EQ(build->buildCenterTransform->parent(), &root);
        EXPECT_GT(build->ownFov, 0);

        const int pieces = build->GetTotalPieceCount();
        EXPECT_GE(pieces, 6);
        EXPECT_LE(pieces, 14);
        features.pieceCounts.push_back(pieces);

        // Path records numbered without gaps, and every piece in exactly one of them.
        std::map<const BuildPiece*, int> records;
        const auto& paths = build->pathsAndPiecesList;
        ASSERT_FALSE(paths.empty());
        features.twoPaths = features.twoPaths || paths.size() >= 2;
        for (std::size_t p = 0; p < paths.size(); ++p) {
            EXPECT_EQ(paths[p].id, static_cast<int>(p));
            ASSERT_TRUE(paths[p].pathOwner);
            ASSERT_TRUE(paths[p].fallDownCollider);
            EXPECT_TRUE(paths[p].fallDownCollider->node().GetComponent<BoxCollider>()->isTrigger());
            features.swirlEnd = features.swirlEnd || paths[p].fallDownCollider->outlooksSwirl;
            EXPECT_FALSE(paths[p].piecesArray.empty());
            for (const Ref<BuildPiece>& piece : paths[p].piecesArray) ++records[piece.get()];
        }
        for (int i = 0; i < pieces; ++i) {
            BuildPiece* piece = build->GetBuildPiece(i);
            SCOPED_TRACE("piece " + std::to_string(i));
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(records[piece], 1);
            EXPECT_EQ(piece->node().localPosition(), glm::vec3(0));
            features.noSlowdownEnd = features.noSlowdownEnd || piece->noSlowDownOnEndCollider;
            EXPECT_GE(piece->scoreMultiplier, 1);
            EXPECT_LE(piece->scoreMultiplier, 100);

            std::vector<Node*> frags;
            CollectTagged(piece->node(), BuildPiece::FRAG_TAG, frags);
            std::set<std::string> fragNames;
            for (Node* frag : frags) fragNames.insert(frag->name());
            EXPECT_GE(frags.size(), 2u);
            EXPECT_LE(frags.size(), 4u);
            EXPECT_EQ(fragNames.size(), frags.size());
            for (Node* frag : frags) {
                ASSERT_NE(frag->GetComponent<MeshHolder>(), nullptr) << frag->name();
                const Mesh* mesh = frag->GetComponent<MeshHolder>()->GetMesh();
                ASSERT_NE(mesh, nullptr) << frag->name();
                EXPECT_FALSE(mesh->indices.empty());
            }
            const MeshCollider* surface = frags.front()->GetComponent<MeshCollider>();
            ASSERT_NE(surface, nullptr);
            EXPECT_GT(surface->ValidTriangleCount(), 0);

            PathOwner* own = nullptr;
            for (const auto& record : paths)
                for (const Ref<BuildPiece>& p : record.piecesArray)
                    if (p.get() == piece) own = record.pathOwner.get();
            ASSERT_NE(own, nullptr);
            // The gate goes to the point of the path nearest the last frag and the end marker to
            // its own nearest point: both already lie on the piece's path.
            ASSERT_TRUE(piece->gainCollider);
            EXPECT_LT(DistanceToPath(*own, frags.back()->worldPosition()), 0.05f);
            ASSERT_TRUE(piece->pieceEndPosition);
            EXPECT_LT(DistanceToPath(*own, piece->pieceEndPosition->worldPosition()), 0.05f);
            Node& gate = piece->gainCollider->node();
            EXPECT_TRUE(gate.GetComponent<BoxCollider>()->isTrigger());
            ASSERT_TRUE(piece->gainCollider->textsHandler);
            EXPECT_GE(piece->gainCollider->textsHandler->textsCount, 1);
            EXPECT_TRUE(piece->gainCollider->textsHandler->popUpText);

            for (SpecialEffect* special : All<SpecialEffect>(piece->node())) {
                features.specialPiece = true;
                EXPECT_EQ(special->buildPiece.get(), piece);
                ASSERT_TRUE(special->piece);
                EXPECT_NE(special->piece->GetComponent<MeshHolder>()->GetMesh(), nullptr);
                EXPECT_TRUE(special->node().GetComponent<BoxCollider>()->isTrigger());
            }
        }
        features.channelMaterials.insert(
            build->GetBuildPiece(0)->node().Find("Channel")->GetComponent<MeshRenderer>()->materials.at(0));

        // Every path, the lift's climb included, runs over the floor and high enough above it
        // for its channel.
        const Node* floorNode = root.Find("Base/Floor");
        ASSERT_NE(floorNode, nullptr);
        const MeshCollider* floor = floorNode->GetComponent<MeshCollider>();
        ASSERT_NE(floor, nullptr);
        for (PathOwner* path : All<PathOwner>(root)) {
            float clearance = 1e9f;
            for (const glm::vec3& p : path->GetVertexPath()->localPoints())
                clearance = std::min(clearance, p.y - FloorHeight(*floor, p.x, p.z));
            EXPECT_GE(clearance, path->node().name() == "Lift" ? 0.2f : 0.9f) << path->node().name();
        }

        // A ground, entrances and an ending, each putting balls onto a path of this build.
        std::map<std::string, int> roles;
        for (BaseCollider* volume : All<BaseCollider>(root)) {
            ++roles[volume->node().tag()];
            EXPECT_TRUE(volume->node().GetComponent<BoxCollider>()->isTrigger());
            if (volume->node().tag() != BaseCollider::GROUND_TAG) {
                EXPECT_TRUE(volume->pathOwner);
            }
            if (volume->randomizePaths) {
                EXPECT_TRUE(volume->pathOwner2);
            }
        }
        EXPECT_GE(roles[BaseCollider::GROUND_TAG], 1);
        EXPECT_GE(roles[BaseCollider::ENTRANCE_TAG], 1);
        EXPECT_GE(roles[BaseCollider::ENDING_TAG], 1);

        // Every material exists, and every mesh keeps to the footprint.
        for (MeshRenderer* renderer : All<MeshRenderer>(root)) {
            for (const std::string& material : renderer->materials)
                EXPECT_NE(MaterialLibrary::Find(material), nullptr) << material;
            const Mesh* mesh = renderer->GetMesh();
            ASSERT_NE(mesh, nullptr) << renderer->node().name();
            const Bounds bounds = renderer->WorldBounds();
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(bounds.min, glm::vec3(-12.01f, -0.01f, -12.01f))) &&
                        glm::all(glm::lessThanEqual(bounds.max, glm::vec3(12.01f, 18.01f, 12.01f))))
                << renderer->node().name() << " " << bounds.min.x << "," << bounds.min.y << "," << bounds.min.z << " "
                << bounds.max.x << "," << bounds.max.y << "," << bounds.max.z;
        }
    }
    ASSERT_GE(sets.size(), 3u);
    std::set<std::string> looks;
    for (const auto& [set, features] : sets) {
        SCOPED_TRACE("set " + std::to_string(set));
        EXPECT_GE(features.pieceCounts.size(), 4u);
        EXPECT_TRUE(std::is_sorted(features.pieceCounts.begin(), features.pieceCounts.end()));
        EXPECT_TRUE(features.twoPaths);
        EXPECT_TRUE(features.swirlEnd);
        EXPECT_TRUE(features.noSlowdownEnd);
        EXPECT_TRUE(features.specialPiece);
        // One look per set, and no two sets alike.
        EXPECT_EQ(features.channelMaterials.size(), 1u);
        looks.insert(features.channelMaterials.begin(), features.channelMaterials.end());
    }
    EXPECT_EQ(looks.size(), sets.size());
}

}  // namespace
}  // namespace rollworks::testing
