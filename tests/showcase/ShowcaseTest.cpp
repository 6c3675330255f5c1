// Which of the arrows, the unlock button and the box button the player sees through a set, the
// unlock with its saved value and the indicator row hearing it, and the state an earlier run
// leaves.
#include <gtest/gtest.h>

#include "showcase/ShowcaseFixture.h"

namespace rollworks::testing {
namespace {

TEST_F(ShowcaseTest, FreshSetShowsTheFirstPieceAndNoArrowOrOffer) {
    Begin(3);
    EXPECT_EQ(set->GetCurrentItemIndex(), 0);
    EXPECT_EQ(builds[0]->GetBuildPieceIndex(), 0);
    EXPECT_TRUE(builds[0]->GetBuildPiece(0)->node().activeSelf());
    EXPECT_FALSE(builds[0]->GetBuildPiece(1)->node().activeSelf());
    EXPECT_FALSE(builds[0]->GetBuildPiece(2)->node().activeSelf());
    EXPECT_FALSE(Shown(*left));
    EXPECT_FALSE(Shown(*right));
    EXPECT_FALSE(Shown(*newBuild));
    EXPECT_FALSE(Shown(*box));
    EXPECT_EQ(addBricks->GetMaxCount(), kPieces - 1);
    EXPECT_EQ(newBuild->GetMaxCount(), 2);
}

// Completing a build offers the unlock button when a build follows it and the box button
// when it is the last of the set.
struct Completion {
    int builds;
    int build;  // the build on show, all before it unlocked
    bool unlock;
    bool box;
};
class CompletionTest : public ShowcaseTest, public ::testing::WithParamInterface<Completion> {};

TEST_P(CompletionTest, CompletingABuildOffersTheUnlockOrTheBoxButton) {
    const Completion c = GetParam();
    Seed(c.build, c.build, std::vector<int>(static_cast<std::size_t>(c.builds), 0));
    Begin(c.builds);
    EXPECT_FALSE(Shown(*newBuild));
    BuyBrick();
    EXPECT_FALSE(Shown(*newBuild) || Shown(*box));  // one piece still to place
    BuyBrick();
    EXPECT_EQ(Shown(*newBuild), c.unlock);
    EXPECT_EQ(Shown(*box), c.box);
    EXPECT_EQ(SavedPieceIndex(c.build), 2);
}

INSTANTIATE_TEST_SUITE_P(Sets, CompletionTest,
                         ::testing::Values(Completion{3, 0, true, false}, Completion{3, 2, false, true},
                                           Completion{1, 0, false, true}));

TEST_F(ShowcaseTest, UnlockSavesTheNextBuildMovesThereAndRecolourTheIndicators) {
    Begin(3);
    BuyBrick();
    BuyBrick();
    ASSERT_TRUE(Shown(*newBuild));
    Tap(*newBuild->GetInternalButton());

    EXPECT_EQ(SaveAndLoadManager::LoadCompletedBuildsInTheSet(0, 1), 1);
    EXPECT_EQ(set->GetCurrentItemIndex(), 1);
    EXPECT_EQ(newBuild->GetCurrentCount(), 1);
    EXPECT_EQ(showcase->unlockedBuildsList, (std::vector<int>{0}));
    EXPECT_TRUE(Shown(*left));
    EXPECT_FALSE(Shown(*right));  // build 2 is still locked
    EXPECT_FALSE(Shown(*newBuild));
    // The unlock reached the row: build 1 counts as unlocked, and is the one on show.
    EXPECT_EQ(progress->completedBuildsCount, 1);
    EXPECT_EQ(progress->imagesIndicators[0]->color, Color(0, 1, 0, 1));
    EXPECT_EQ(progress->imagesIndicators[1]->color, Color(0, 0, 1, 1));

    // Back on the complete build 0 its successor is unlocked already: no second offer.
    Tap(*left);
    EXPECT_EQ(set->GetCurrentItemIndex(), 0);
    EXPECT_FALSE(Shown(*newBuild));
    EXPECT_FALSE(Shown(*box));
    EXPECT_TRUE(Shown(*right));
    Tap(*right);
    EXPECT_EQ(set->GetCurrentItemIndex(), 1);
    EXPECT_EQ(SaveFolder::ReadBack()->buildCompletedOnSets, (std::vector<std::int32_t>{1}));
}

// Only the event reaches the row: the saved value alone does not recolour it.
TEST_F(ShowcaseTest, IndicatorRowRecoloursOnTheUnlockEvent) {
    Begin(3);
    SaveAndLoadManager::SaveCompletedBuildsInTheSet(0, 2);
    EXPECT_EQ(progress->completedBuildsCount, 0);
    showcase->onNewBuildUnlocked.Raise(showcase, std::monostate{});
    EXPECT_EQ(progress->completedBuildsCount, 2);
    EXPECT_EQ(progress->imagesIndicators[1]->color, Color(0, 1, 0, 1));
    EXPECT_NE(progress->imagesIndicators[2]->color, Color(0, 1, 0, 1)) << "unlocked, not yet built";
    progress->node().SetActive(false);  // unsubscribed while disabled
    SaveAndLoadManager::SaveCompletedBuildsInTheSet(0, 1);
    showcase->onNewBuildUnlocked.Raise(showcase, std::monostate{});
    EXPECT_EQ(progress->completedBuildsCount, 2);
}

TEST_F(ShowcaseTest, AfterARestartTheUnlockedBuildIsReachedWithTheRightArrowAgain) {
    Seed(0, 1, {2, 0, 0});
    Begin(3);
    EXPECT_EQ(builds[0]->GetBuildPieceIndex(), 2);
    EXPECT_TRUE(Shown(*right));
    EXPECT_FALSE(Shown(*left));
    EXPECT_FALSE(Shown(*newBuild));
    EXPECT_EQ(newBuild->GetCurrentCount(), 1);
    Tap(*right);
    EXPECT_EQ(set->GetCurrentItemIndex(), 1);
    EXPECT_EQ(builds[1]->GetBuildPieceIndex(), 0);
}

}  // namespace
}  // namespace rollworks::testing
