// The add-brick purchase with and without the drag pad, the locks held during a drag, and the
// debug key A.
#include <gtest/gtest.h>

#include "showcase/ShowcaseFixture.h"

namespace rollworks::testing {
namespace {

int Copies(const Scene& scene) {
    int n = 0;
    for (const BuildPiece* piece : scene.FindAll<BuildPiece>(true)) n += piece->GetIsCopy();
    return n;
}

TEST_F(ShowcaseTest, WithoutThePadAPurchasePlacesAtOnceAndHighlightsNothing) {
    Begin(3, true);
    const int copies = Copies(*scene);  // the restore's highlight of piece 1
    const BuildPiece* highlighted = builds[0]->highlightedNextPiece.get();
    BuyBrick();
    EXPECT_EQ(builds[0]->GetBuildPieceIndex(), 1);
    EXPECT_TRUE(builds[0]->GetBuildPiece(1)->node().activeSelf());
    EXPECT_EQ(Copies(*scene), copies);
    EXPECT_EQ(builds[0]->highlightedNextPiece.get(), highlighted);
    EXPECT_FALSE(pad->currentPiece);
    EXPECT_EQ(SavedPieceIndex(0), 1);
}

TEST_F(ShowcaseTest, WithThePadThePurchaseWaitsLockedUntilThePieceIsPlaced) {
    Begin(3, false);
    BuyBrick();
    EXPECT_EQ(builds[0]->GetBuildPieceIndex(), 0);
    EXPECT_TRUE(pad->currentPiece);
    EXPECT_EQ(pad->highlightedPiece.get(), builds[0]->highlightedNextPiece.get());
    EXPECT_FALSE(addBricks->GetInternalButton()->IsInteractable());
    EXPECT_FALSE(left->IsInteractable());
    EXPECT_FALSE(right->IsInteractable());

    pad->onReachedCorrectPosition.Invoke();
    EXPECT_EQ(builds[0]->GetBuildPieceIndex(), 1);
    EXPECT_TRUE(builds[0]->highlightedNextPiece);  // the next target is offered
    EXPECT_TRUE(addBricks->GetInternalButton()->IsInteractable());
    EXPECT_TRUE(left->IsInteractable());
    EXPECT_TRUE(right->IsInteractable());
    EXPECT_EQ(SavedPieceIndex(0), 1);
}

// The guide hands the buttons it locked beside a pulse back to the money; the add-brick button
// must not open while a bought piece still waits on the pad (a second purchase would only replace
// it) or while the build has no piece left, and a press that arrives anyway pays nothing.
struct NothingToSellCase {
    const char* name;
    bool complete;  // every piece of the build stands already
    bool buyFirst;  // a piece is bought onto the pad first
};

class NothingToSellTest : public ShowcaseTest, public ::testing::WithParamInterface<NothingToSellCase> {};

TEST_P(NothingToSellTest, TheButtonStaysLockedWhoeverHandsItBackAndAPressPaysNothing) {
    const NothingToSellCase& c = GetParam();
    Seed(0, 0, {c.complete ? kPieces - 1 : 0});
    Begin(3, false);
    if (c.buyFirst) BuyBrick();
    const int count = addBricks->GetCurrentCount();
    const Ref<BuildPiece> onPad = pad->currentPiece;
    int asked = 0;
    addBricks->onButtonGetPressed.Subscribe([&](Object*, ButtonPress&) { ++asked; });

    addBricks->UpdateInteractablityManually(true, false);
    EXPECT_FALSE(addBricks->GetInternalButton()->IsInteractable());
    addBricks->Interact();
    Frames(1);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(addBricks->GetCurrentCount(), count);
    EXPECT_EQ(pad->currentPiece.get(), onPad.get());
}

INSTANTIATE_TEST_SUITE_P(Cases, NothingToSellTest,
                         ::testing::Values(NothingToSellCase{"PieceWaitingOnThePad", false, true},
                                           NothingToSellCase{"BuildComplete", true, false}),
                         [](const ::testing::TestParamInfo<NothingToSellCase>& info) {
                             return std::string(info.param.name);
                         });

// The key completes the build when each press places a piece, and gives up at once when a
// press places none (here nobody pays, so the purchase never goes on).
class KeyATest : public ShowcaseTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KeyATest, KeyACompletesTheBuildAndStopsWhenAPressPlacesNothing) {
    Begin(3, true);
    paying = GetParam();
    input.PressKey(Key::A);
    Frames(1);
    const int expected = paying ? kPieces - 1 : 0;
    EXPECT_EQ(builds[0]->GetBuildPieceIndex(), expected);
    EXPECT_EQ(SavedPieceIndex(0), expected);
}

INSTANTIATE_TEST_SUITE_P(Payer, KeyATest, ::testing::Bool());

}  // namespace
}  // namespace rollworks::testing
