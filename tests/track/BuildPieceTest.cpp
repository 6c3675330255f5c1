// A build piece: its frags, the material switches through one work array, flashing, and the
// highlighted and dragged copies that the drag pad's ray targets.
#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "engine/core/Layers.h"

namespace rollworks::testing {
namespace {

// Every test starts from one loaded piece with three frags of two material slots each, so a full
// set of looks has six entries: three times Stone, Moss.
class BuildPieceTest : public TrackTest {
protected:
    BuildPiece& Piece() {
        BuildPiece* made = nullptr;
        Load([&] {
            Node& parent = scene->CreateNode("Pieces");
            made = &MakePiece(parent, "Piece", {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
            made->node().SetLayer(Layers::Register("Track"));
        });
        return *made;
    }
    // Flattens the slots renderer by renderer in the order of meshRenderers, so one comparison
    // covers every slot and also catches a slot too many or too few.
    static std::vector<std::string> Looks(const BuildPiece& piece) {
        std::vector<std::string> looks;
        for (const Ref<MeshRenderer>& renderer : piece.meshRenderers)
            for (const std::string& material : renderer->materials) looks.push_back(material);
        return looks;
    }
    static std::vector<std::string> All(const std::string& material) { return std::vector<std::string>(6, material); }
    static Node& Deco(const BuildPiece& piece) { return *piece.node().Find("Deco"); }
};

TEST_F(BuildPieceTest, CollectsTheTaggedFragsOnlyAndPassesItsLayerToItsChildren) {
    BuildPiece& piece = Piece();
    ASSERT_EQ(piece.childrenFrags.size(), 3u);
    EXPECT_EQ(piece.meshRenderers.size(), 3u);
    EXPECT_EQ(piece.collidersInFrags.size(), 3u);
    EXPECT_EQ(piece.materialsDictionary.size(), 3u);
    EXPECT_EQ(piece.materialsDictionary.at("Frag2"), (std::vector<std::string>{"Stone", "Moss"}));
    EXPECT_EQ(piece.childrenFrags[0]->name(), "Frag0");
    EXPECT_EQ(Deco(piece).layer(), piece.node().layer());
    // Deco has a renderer but is not among the collected frags, so a colour switch must leave its
    // Stone alone.
    piece.SetColor(false);
    EXPECT_EQ(Deco(piece).GetComponent<MeshRenderer>()->materials, std::vector<std::string>{"Stone"});
}

TEST_F(BuildPieceTest, AHighlightAfterAColourPutsTheHighlightInEverySlotAndSwitchesTheGateOff) {
    BuildPiece& piece = Piece();
    piece.SetColor(true);
    EXPECT_EQ(Looks(piece), All("Green"));
    piece.Highlight();
    EXPECT_EQ(Looks(piece), All("Glow"));
    EXPECT_FALSE(piece.gainCollider->node().activeSelf());
    // The work array still has two entries after both switches, one for each slot of a frag; it is
    // refilled, not extended.
    EXPECT_EQ(piece.materials.size(), 2u);
}

TEST_F(BuildPieceTest, AHighlightedCopyIsARayTargetWithTriggerBoxesTwiceTheFragsSize) {
    BuildPiece& piece = Piece();
    piece.SetColor(true);  // the copy still shows the look the piece was prepared with
    BuildPiece* copy = piece.MakeRaycastedCopy(true);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetIsCopy());
    EXPECT_FALSE(piece.GetIsCopy());
    EXPECT_EQ(copy->node().parent(), nullptr);
    // The copy needs a gate of its own: highlighting the copy switches its gate off, and a gate
    // shared with the original would go off there too.
    EXPECT_EQ(copy->gainCollider->node().IsDescendantOf(copy->node()), true);
    const int layer = Layers::IndexOf(BuildPiece::RAYCASTED_BUILD_PIECE_LAYER);
    ASSERT_EQ(copy->childrenFrags.size(), 3u);
    Frames(1);
    for (std::size_t i = 0; i < 3; ++i) {
        Node& frag = *copy->childrenFrags[i];
        EXPECT_EQ(frag.layer(), layer);
        std::vector<BoxCollider*> boxes;
        frag.GetComponents(boxes);
        ASSERT_EQ(boxes.size(), 1u) << i;  // the solid box is gone
        EXPECT_TRUE(boxes[0]->isTrigger());
        EXPECT_EQ(boxes[0]->size(), glm::vec3(2));
        // The list has to name the new trigger box; an entry for the removed solid box would point
        // at a collider that no longer exists.
        EXPECT_EQ(copy->collidersInFrags[i].get(), boxes[0]);
        // The frags were made at x = 1, 2 and 3, but the copy gathers them at its own origin.
        EXPECT_EQ(frag.localPosition(), glm::vec3(0));
        EXPECT_EQ(copy->meshRenderers[i]->materials, (std::vector<std::string>{"Stone", "Moss"}));
    }
    copy->Highlight();
    EXPECT_FALSE(copy->gainCollider->node().activeSelf());
    EXPECT_TRUE(piece.gainCollider->node().activeSelf());
}

TEST_F(BuildPieceTest, ADraggedCopyHasNoCollidersLeftAndItsFragsAtItsOrigin) {
    BuildPiece& piece = Piece();
    BuildPiece* copy = piece.MakeRaycastedCopy(false);
    ASSERT_NE(copy, nullptr);
    Frames(1);
    EXPECT_TRUE(copy->collidersInFrags.empty());
    for (const Ref<Node>& frag : copy->childrenFrags) {
        EXPECT_EQ(frag->GetComponent<Collider>(), nullptr);
        EXPECT_EQ(frag->layer(), Layers::IndexOf(BuildPiece::RAYCASTED_BUILD_PIECE_LAYER));
        EXPECT_EQ(frag->worldPosition(), glm::vec3(0));
    }
    // Hands the copy the original's transforms; the third frag, gathered at the origin until now,
    // goes back to x = 3.
    copy->SetRS(piece.GetTRS());
    copy->SetTRS(piece.GetTRS());
    EXPECT_EQ(copy->childrenFrags[2]->localPosition(), glm::vec3(3, 0, 0));
}

TEST_F(BuildPieceTest, FlashingAlternatesThePlacementColoursAndStoppingReturnsToTheHighlight) {
    BuildPiece& piece = Piece();
    piece.SetFlashing(false);  // never flashed: nothing changes
    EXPECT_EQ(Looks(piece), (std::vector<std::string>{"Stone", "Moss", "Stone", "Moss", "Stone", "Moss"}));
    EXPECT_TRUE(piece.gainCollider->node().activeSelf());
    piece.SetFlashing(true);
    EXPECT_EQ(Looks(piece), All("Red"));
    Frames(27, 0.02f);  // 0.54 s: one interval of 0.5 s is over
    EXPECT_EQ(Looks(piece), All("Green"));
    // 25 frames add 0.5 s, 1.04 s in all, so a second interval is over and the colour is red
    // again.
    Frames(25, 0.02f);
    EXPECT_EQ(Looks(piece), All("Red"));
    piece.SetFlashing(false);
    EXPECT_EQ(Looks(piece), All("Glow"));
    // 1.2 s is longer than two flash intervals, so a flash still running would have replaced the
    // Glow with a placement colour.
    Frames(60, 0.02f);
    EXPECT_EQ(Looks(piece), All("Glow"));
}

TEST_F(BuildPieceTest, AFragWithMoreSlotsThanTheFirstStillGetsEverySlotSwitched) {
    BuildPiece& piece = Piece();
    // The third slot is added after the piece was prepared with two. A switch that wrote only two
    // entries would either leave Sand showing or drop the slot.
    piece.meshRenderers[2]->materials = {"Stone", "Moss", "Sand"};
    piece.Highlight();
    EXPECT_EQ(piece.meshRenderers[2]->materials, (std::vector<std::string>{"Glow", "Glow", "Glow"}));
}

}  // namespace
}  // namespace rollworks::testing
