// One unboxing of each set, played as a player does: the buy-box button, a tap to bring the
// knife, taps to keep it cutting, then tap-to-play; every state is reached in order, the box
// wears the set's material, the set's pieces land on the floor slots with their numbers, and
// the view camera widens until both markers are in sight.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content_unboxing/UnboxingContentFixture.h"
#include "engine/anim/AnimationController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/flow/AlignSetPieces.h"
#include "game/flow/BoxTextureChanger.h"
#include "game/flow/SetPiece.h"
#include "game/flow/SpawnSetPieces.h"
#include "game/flow/UnboxingCamsHandler.h"
#include "game/flow/UnboxingStateManager.h"

namespace rollworks::testing {
namespace {

using UnboxingStates = UnboxingStateManager::UnboxingStates;

struct SetCase {
    int setIndex;
    const char* boxMaterial;
    const char* pieceName;  // the name every piece of the set starts with
};

void PrintTo(const SetCase& set, std::ostream* out) {
    *out << "set " << set.setIndex + 1;
}

class UnboxingPlayTest : public UnboxingContentTest, public ::testing::WithParamInterface<SetCase> {
protected:
    UnboxingStateManager& Manager() { return On<UnboxingStateManager>("Sequence"); }
};

TEST_P(UnboxingPlayTest, PressesAndTapsLeadThroughEveryStateAndThePiecesLandOnTheFloorSlots) {
    const SetCase& set = GetParam();
    SeedSave(set.setIndex, /*firstUnboxing=*/true);
    ASSERT_TRUE(Load());
    std::vector<UnboxingStates> heard;
    Manager().onUnboxingStateChanged.Subscribe([&](Object*, const UnboxingStates& s) { heard.push_back(s); });
    bool finished = false;
    Manager().onUnboxingPhaseFinished.Subscribe([&](Object*, const std::monostate&) { finished = true; });
    Frames(1);

    ASSERT_EQ(State(), UnboxingStates::BuyBox);
    // Every carton part, body and flaps, wears the set's box material.
    int cartonParts = 0;
    for (BoxTextureChanger* part : scene->FindAll<BoxTextureChanger>(true)) {
        ++cartonParts;
        EXPECT_EQ(part->node().GetComponent<MeshRenderer>()->materials.front(), set.boxMaterial) << part->node().name();
    }
    EXPECT_GT(cartonParts, 0);
    EXPECT_FALSE(Part("Knife/Knife Model").activeSelf());

    Press("BuyBoxButton");
    ASSERT_TRUE(ReachState(UnboxingStates::ShowBox, 1));
    EXPECT_FALSE(Part("Unboxing Canvas/BuyBoxButton").activeSelf());
    EXPECT_TRUE(Part("Knife/Knife Model").activeSelf());
    Wait(2);
    // Landed, with its sound; the first unboxing shows how to bring the knife.
    EXPECT_NEAR(Part("Box").localPosition().y, 0, 1e-3f);
    EXPECT_GT(Cue("DropBox").OneShotsPlaying(), 0);
    EXPECT_TRUE(Part("Unboxing Canvas/TapToShowKnifePanel/TapToShowKnifeHint").activeInHierarchy());

    Press("TapToShowKnifePanel");
    ASSERT_TRUE(ReachState(UnboxingStates::OpenBox, 3));
    // Each hint is in sight only while its panel takes taps.
    EXPECT_FALSE(Part("Unboxing Canvas/TapToShowKnifePanel/TapToShowKnifeHint").activeInHierarchy());
    EXPECT_TRUE(Part("Unboxing Canvas/TapToCutPanel/TapToCutHint").activeInHierarchy());
    EXPECT_GT(Cue("BringKnife").OneShotsPlaying(), 0);
    // Without taps the knife stands at the start of its cut.
    const glm::vec3 knifeAtStart = Part("Knife").localPosition();
    Wait(1);
    EXPECT_EQ(Part("Knife").localPosition(), knifeAtStart);
    EXPECT_EQ(State(), UnboxingStates::OpenBox);

    for (int tap = 0; tap < 80 && State() == UnboxingStates::OpenBox; ++tap) {
        Press("TapToCutPanel");
        Wait(0.2f);
    }
    ASSERT_EQ(State(), UnboxingStates::DropSetPieces);
    EXPECT_FALSE(Part("Unboxing Canvas/TapToCutPanel/TapToCutHint").activeInHierarchy());
    EXPECT_FALSE(Cue("KnifeCutting").IsPlaying());
    ASSERT_TRUE(ReachState(UnboxingStates::RemoveBox, 5));
    ASSERT_TRUE(WaitUntil([&] { return Part("Unboxing Canvas/TapToPlayButton").activeSelf(); }, 1.5f));
    Wait(3);

    // The set's pieces, each in the slot handed out as it arrived, frozen, numbered.
    const SpawnSetPieces& spawner = On<SpawnSetPieces>("Set Pieces");
    const AlignSetPieces& floor = On<AlignSetPieces>("Floor Volume");
    ASSERT_EQ(spawner.levelSetPiecesList.size(), spawner.pieceTemplates[set.setIndex].setPieceTemplates.size());
    ASSERT_EQ(floor.enteredPieces.size(), spawner.levelSetPiecesList.size());
    for (std::size_t i = 0; i < floor.enteredPieces.size(); ++i) {
        SCOPED_TRACE(i);
        const SetPiece& piece = *floor.enteredPieces[i];
        EXPECT_EQ(piece.node().name().rfind(set.pieceName, 0), 0u) << piece.node().name();
        EXPECT_LT(glm::distance(piece.node().worldPosition(), floor.floorGridCordinates[i]), 0.01f);
        EXPECT_TRUE(piece.rb->isKinematic());
        EXPECT_TRUE(piece.numberOfPieceText->node().activeInHierarchy());
        EXPECT_EQ(piece.numberOfPieceText->text.front(), 'x');
    }

    // The view camera took over and widened until both markers came into sight, then stopped.
    const UnboxingCamsHandler& cams = On<UnboxingCamsHandler>("Sequence");
    EXPECT_TRUE(cams.setPieceViewCamera->node().activeSelf());
    EXPECT_FALSE(cams.setPieceDropCamera->node().activeSelf());
    EXPECT_FALSE(cams.fixFov);
    EXPECT_GT(cams.setPieceViewCamera->lens.fieldOfView, cams.startingFov);
    EXPECT_LT(cams.setPieceViewCamera->lens.fieldOfView, 90);
    for (const Ref<MeshRenderer>& marker : cams.fovBalls) EXPECT_FALSE(marker->node().activeSelf());

    // Back to gameplay: the canvas goes at once, the rest of the half a second later.
    Press("TapToPlayButton");
    EXPECT_TRUE(finished);
    EXPECT_FALSE(Part("Unboxing Canvas").activeSelf());
    EXPECT_TRUE(Part("").activeSelf());
    Wait(1.1f);
    EXPECT_FALSE(Part("").activeSelf());
    EXPECT_EQ(heard, (std::vector<UnboxingStates>{UnboxingStates::BuyBox, UnboxingStates::ShowBox,
                                                  UnboxingStates::ShowKnife, UnboxingStates::OpenBox,
                                                  UnboxingStates::DropSetPieces, UnboxingStates::RemoveBox}));
}

INSTANTIATE_TEST_SUITE_P(Sets, UnboxingPlayTest,
                         ::testing::Values(SetCase{0, "UnboxingBoxSet1", "Meadow Piece"},
                                           SetCase{1, "UnboxingBoxSet2", "Candy Piece"},
                                           SetCase{2, "UnboxingBoxSet3", "Night Piece"}),
                         [](const auto& info) { return "Set" + std::to_string(info.param.setIndex + 1); });

// A launch without a due unboxing never shows the half, so none of its cameras takes the view
// from gameplay, not even for a frame.
TEST_F(UnboxingContentTest, WithoutADueUnboxingTheHalfStaysHidden) {
    SeedSave(0, /*firstUnboxing=*/true, /*showUnboxing=*/false);
    ASSERT_TRUE(Load());
    int heard = 0;
    On<UnboxingStateManager>("Sequence").onUnboxingStateChanged.Subscribe([&](Object*, const UnboxingStates&) {
        ++heard;
    });
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        ASSERT_FALSE(Part("Cameras/Drop Camera").activeInHierarchy()) << "frame " << frame;
        ASSERT_FALSE(Part("Lights/Unboxing Sun").activeInHierarchy()) << "frame " << frame;
    }
    EXPECT_EQ(heard, 0);
}

// A later unboxing shows no hint at all.
TEST_F(UnboxingContentTest, ALaterUnboxingShowsNoHint) {
    SeedSave(0, /*firstUnboxing=*/false);
    ASSERT_TRUE(Load());
    Frames(1);
    Press("BuyBoxButton");
    Wait(3);
    EXPECT_FALSE(Part("Unboxing Canvas/TapToShowKnifePanel/TapToShowKnifeHint").activeSelf());
    EXPECT_FALSE(Part("Unboxing Canvas/TapToCutPanel/TapToCutHint").activeSelf());
}

}  // namespace
}  // namespace rollworks::testing
