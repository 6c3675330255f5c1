// A build restores its placed pieces, moves each path's end volume to the end of what is built
// on it, offers a highlighted copy of the next piece, and prepares its pieces only once.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "TrackFixture.h"

namespace rollworks::testing {
namespace {

class BuildTest : public TrackTest {
protected:
    // Entry i of pathOf is the path that piece i belongs to: {0, 1, 1, 0, 0} puts pieces 1 and 2
    // on path 1. The checks below rely on the layout: piece i ends at x = 8 + 10 * i, and path p
    // runs at z = 10 * p.
    TestBuild Make(const std::vector<int>& pathOf, int pathCount) {
        TestBuild made;
        Load([&] { made = MakeBuild(*scene, pathOf, pathCount); });
        return made;
    }
    // A gate counts as on only if its piece is shown too, since activeInHierarchy also looks at
    // the parents.
    static bool GateOn(const BuildPiece* piece) { return piece->gainCollider->node().activeInHierarchy(); }
    static glm::vec3 EndAt(const EndPathCollider* end) { return end->node().worldPosition(); }
};

TEST_F(BuildTest, RestoredAtTheFirstPieceShowsItAndHighlightsTheNext) {
    TestBuild b = Make({0, 0, 0, 0, 0}, 1);
    // The index names the last placed piece, so 0 places one piece and leaves piece 1 as the next.
    b.build->LoadActivePieces(0);
    EXPECT_TRUE(b.pieces[0]->node().activeSelf());
    EXPECT_TRUE(GateOn(b.pieces[0]));
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(b.pieces[static_cast<std::size_t>(i)]->node().activeSelf()) << i;
    EXPECT_NEAR(glm::distance(EndAt(b.ends[0]), glm::vec3(8, 0, 0)), 0, 1e-3f);

    BuildPiece* copy = b.build->GetHighlightedPiece();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetIsCopy());
    EXPECT_TRUE(copy->node().activeSelf());
    EXPECT_EQ(copy->node().parent(), b.pieces[1]->node().parent());
    // The copy sits at zero under the same parent as the real piece, so its frags must carry the
    // offsets that make the world positions below agree.
    EXPECT_EQ(copy->node().localPosition(), glm::vec3(0));
    EXPECT_FALSE(GateOn(copy));
    for (std::size_t f = 0; f < 3; ++f) {
        EXPECT_EQ(copy->childrenFrags[f]->worldPosition(), b.pieces[1]->childrenFrags[f]->worldPosition()) << f;
        EXPECT_EQ(copy->meshRenderers[f]->materials, (std::vector<std::string>{"Glow", "Glow"})) << f;
    }
    EXPECT_EQ(b.build->GetNextPiece(), b.pieces[1]);
}

TEST_F(BuildTest, RestoredCompleteShowsEveryPieceAndSendsTheEndVolumeToThePathsStart) {
    TestBuild b = Make({0, 0, 0, 0, 0}, 1);
    b.build->LoadActivePieces(4);
    for (BuildPiece* piece : b.pieces) EXPECT_TRUE(piece->node().activeSelf());
    EXPECT_EQ(b.build->GetHighlightedPiece(), nullptr);
    EXPECT_NEAR(glm::distance(EndAt(b.ends[0]), glm::vec3(0, 0, 0)), 0, 1e-3f);
}

TEST_F(BuildTest, RestoredOnTwoPathsEachPathEndsAtItsLastPlacedPiece) {
    TestBuild b = Make({0, 1, 1, 0, 0}, 2);
    // The two pieces of path 1 differ here, so the true expected on the end volume has to be the
    // flag of piece 2, the last one placed on it.
    b.pieces[1]->noSlowDownOnEndCollider = false;
    b.pieces[2]->noSlowDownOnEndCollider = true;
    // Both gates start switched off, so finding them on shows that restoring switched them on.
    b.pieces[1]->gainCollider->node().SetActive(false);
    b.pieces[2]->gainCollider->node().SetActive(false);
    b.build->LoadActivePieces(3);
    EXPECT_TRUE(GateOn(b.pieces[1]));
    EXPECT_TRUE(GateOn(b.pieces[2]));
    // Path 1 ends with piece 2 at 8 + 20 = 28, although piece 3 comes later; that one belongs to
    // path 0 and moves its end to 38.
    EXPECT_NEAR(glm::distance(EndAt(b.ends[1]), glm::vec3(28, 0, 10)), 0, 1e-3f);
    EXPECT_TRUE(b.ends[1]->noSlowdown);
    EXPECT_NEAR(glm::distance(EndAt(b.ends[0]), glm::vec3(38, 0, 0)), 0, 1e-3f);
    EXPECT_EQ(b.pieces[1]->GetPathId(), 1);
    EXPECT_EQ(b.pieces[3]->GetPathId(), 0);
}

TEST_F(BuildTest, RestoredAtTheFirstPieceOfTwoPathsTheSecondPathEndsNearestToIt) {
    TestBuild b = Make({0, 1, 1, 0, 0}, 2);
    b.build->LoadActivePieces(0);
    // Nothing is placed on path 1 yet; its end goes to the point closest to the end of piece 0 at
    // (8, 0, 0), which is x = 8 on its own lane.
    EXPECT_NEAR(glm::distance(EndAt(b.ends[1]), glm::vec3(8, 0, 10)), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(EndAt(b.ends[0]), glm::vec3(8, 0, 0)), 0, 1e-3f);
}

TEST_F(BuildTest, GatesAndEndMarkersArePutOnThePathWithThePiecesMultiplier) {
    TestBuild b = Make({0, 1}, 2);
    // Set before loading, because the gate receives the multiplier while the pieces are prepared.
    // Piece 1 is prepared as well, although only piece 0 is placed.
    b.pieces[1]->scoreMultiplier = 2.5f;
    b.build->LoadActivePieces(0);
    EXPECT_EQ(b.pieces[0]->gainCollider->valueMultiplier, 1);
    EXPECT_EQ(b.pieces[1]->gainCollider->valueMultiplier, 2.5f);
    EXPECT_NEAR(glm::distance(b.pieces[1]->gainCollider->node().worldPosition(), glm::vec3(18, 0, 10)), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(b.pieces[1]->pieceEndPosition->worldPosition(), glm::vec3(18, 0, 10)), 0, 1e-3f);
    EXPECT_EQ(b.pieces[1]->gainCollider->textsHandler->popUpTextsInstantiatedList.size(), 2u);
}

TEST_F(BuildTest, AddingWithoutHighlightPlacesAndAnnouncesThePieceOnly) {
    TestBuild b = Make({0, 0, 0}, 1);
    b.build->LoadActivePieces(0);
    std::vector<BuildPiece*> heard;
    b.build->onBuildPieceAdded.AddListener([&](BuildPiece* piece) { heard.push_back(piece); });
    BuildPiece* firstCopy = b.build->GetHighlightedPiece();
    Destroy(firstCopy->node());  // as the drag pad does after a placement
    b.build->AddBuildPiece(false);
    EXPECT_EQ(heard, std::vector<BuildPiece*>{b.pieces[1]});
    EXPECT_TRUE(b.pieces[1]->node().activeSelf());
    EXPECT_TRUE(GateOn(b.pieces[1]));
    EXPECT_EQ(b.build->GetHighlightedPiece(), nullptr);
    EXPECT_EQ(b.build->GetBuildPieceIndex(), 1);
    EXPECT_NEAR(glm::distance(EndAt(b.ends[0]), glm::vec3(18, 0, 0)), 0, 1e-3f);
    b.build->AddBuildPiece(true);  // the last one: nothing left to highlight
    EXPECT_EQ(b.build->GetHighlightedPiece(), nullptr);
    b.build->AddBuildPiece(true);  // a complete build has nothing more to add
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(b.build->GetBuildPieceIndex(), 2);
}

TEST_F(BuildTest, ComingBackPreparesNothingAgainAndMakesAFreshHighlight) {
    TestBuild b = Make({0, 0, 0}, 1);
    b.build->LoadActivePieces(0);
    ASSERT_NE(b.build->GetHighlightedPiece(), nullptr);
    // The id is kept as a number, since the copy it belongs to is gone before the comparison.
    const std::uint64_t before = b.build->GetHighlightedPiece()->id();
    b.build->node().SetActive(false);  // another build is current: the highlight goes
    Frames(1);
    EXPECT_EQ(b.build->GetHighlightedPiece(), nullptr);
    // A mark for repeated preparation: that would put the gate back on its path, so a gate still
    // at y = 50 shows that it ran once.
    b.pieces[0]->gainCollider->node().SetWorldPosition({0, 50, 0});
    b.build->node().SetActive(true);
    b.build->LoadActivePieces(0);
    EXPECT_EQ(b.pieces[0]->gainCollider->node().worldPosition(), glm::vec3(0, 50, 0));
    EXPECT_EQ(b.pieces[0]->gainCollider->textsHandler->popUpTextsInstantiatedList.size(), 2u);
    BuildPiece* after = b.build->GetHighlightedPiece();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after->id(), before);
    EXPECT_TRUE(after->node().activeInHierarchy());
}

TEST_F(BuildTest, AnIndexPastThePiecesShowsTheWholeBuildAndAnEmptyBuildDoesNothing) {
    TestBuild b = Make({0, 0}, 1);
    b.build->LoadActivePieces(7);
    // 7 is brought down to 1, the last index of two pieces.
    EXPECT_EQ(b.build->GetBuildPieceIndex(), 1);
    EXPECT_EQ(b.build->GetHighlightedPiece(), nullptr);
    // This build has neither pieces nor paths, so both calls must return without reading a first
    // or next piece.
    Build& empty = scene->CreateNode("Empty").AddComponent<Build>();
    empty.LoadActivePieces(0);
    empty.AddBuildPiece(true);
    EXPECT_EQ(empty.GetMainPath(), nullptr);
    EXPECT_EQ(b.build->GetMainPath(), b.paths[0]);
}

}  // namespace
}  // namespace rollworks::testing
