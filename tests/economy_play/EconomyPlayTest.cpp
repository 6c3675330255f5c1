// A player's session through the interface on a set of three builds of four pieces: taps on the
// purchase buttons and drags from the pad to the highlighted copy buy balls, merge them, place
// every brick of build 0 and unlock build 1; the arrows browse back and forth; then the game is
// closed and started again from the saved file, and everything bought is where it was.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/PlaySceneFixture.h"

namespace rollworks::testing {
namespace {

class EconomyPlayTest : public PlaySceneFixture {
protected:
    EconomyPlayTest() {
        // The saved money comes back at a restart.
        testMoney.reset();
        maxBalls = 10;
        // Builds 40 apart, so browsing moves the view.
        buildSpacing = 40;
        // Prices that grow with every purchase, so a restored price shows it was kept.
        levels = Levels({10, 100}, 1, {50, 500}, {5, 2}, {7, 3});
    }

    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    static glm::vec2 Centre(const Node& control) {
        const UiRect* rect = control.GetComponent<UiRect>();
        return rect->anchoredPosition + rect->sizeDelta * 0.5f;
    }
    void Tap(const Node& control) {
        input.PointerDown(Centre(control));
        Frames(1);
        input.PointerUp(Centre(control));
        Wait(0.3f);
    }
    glm::vec2 Screen(glm::vec3 world) const {
        const glm::vec3 p = camera->WorldToScreenPoint(world, Input::ScreenSize());
        return {p.x, p.y};
    }
    // Down on the pad, along the way in a few steps, and up over the highlighted copy.
    void DragToHighlighted() {
        const BuildPiece* target = pad->highlightedPiece.get();
        ASSERT_NE(target, nullptr);
        const glm::vec2 from = Centre(*scene->Find("GameplayCanvas/DragPad"));
        const glm::vec2 to = Screen(target->node().Find("Frag0")->worldPosition());
        input.PointerDown(from);
        Frames(1);
        for (int step = 1; step <= 4; ++step) {
            input.PointerMove(from + (to - from) * (static_cast<float>(step) / 4.0f));
            Frames(1);
        }
        input.PointerUp(to);
        Wait(0.5f);
    }

    std::map<int, int> LiveCounts() const {
        std::map<int, int> counts;
        for (const Ref<Ball>& ball : spawner->ballList)
            if (ball) ++counts[static_cast<int>(ball->GetBallType())];
        return counts;
    }
    struct Snapshot {
        std::vector<int> pieces;
        std::map<int, int> balls;
        int ballsCount, mergeCount, build;
        float money;
        std::vector<float> prices;
        std::vector<float> incomes;
    };
    Snapshot Take() const {
        Snapshot s{};
        for (int b = 0; b < kBuilds; ++b) s.pieces.push_back(SaveAndLoadManager::LoadBuildPieceIndex(0, b, 1, kBuilds));
        s.balls = LiveCounts();
        s.ballsCount = spawner->ballCount;
        s.mergeCount = SaveAndLoadManager::LoadMergeCount();
        s.build = setManager->GetCurrentItem()->GetCurrentItemIndex();
        s.money = wallet->GetScore();
        s.prices = {addBalls->currentPrice, merge->currentPrice, addBricks->currentPrice, newBuild->currentPrice};
        s.incomes = *SaveAndLoadManager::LoadAccumulatedScoreList();
        return s;
    }
};

TEST_F(EconomyPlayTest, APlayersPurchasesSurviveARestart) {
    Start();
    Wait(0.5f);
    wallet->SetScore(1000000);
    wallet->IncreaseScore(0);
    Frames(1);

    for (int i = 0; i < 3; ++i) Tap(addBalls->node());
    EXPECT_EQ(spawner->ballCount, 4);  // the free first ball and three bought
    Tap(merge->node());
    EXPECT_EQ(LiveCounts(), (std::map<int, int>{{0, 2}, {1, 1}}));

    for (int piece = builds[0]->GetBuildPieceIndex() + 1; piece < kPieces; ++piece) {
        Tap(addBricks->node());
        DragToHighlighted();
    }
    EXPECT_EQ(builds[0]->GetBuildPieceIndex() + 1, kPieces);
    ASSERT_TRUE(newBuild->node().activeInHierarchy());
    Tap(newBuild->node());
    EXPECT_EQ(setManager->GetCurrentItem()->GetCurrentItemIndex(), 1);
    Tap(left->node());
    EXPECT_EQ(setManager->GetCurrentItem()->GetCurrentItemIndex(), 0);
    Tap(right->node());
    EXPECT_EQ(setManager->GetCurrentItem()->GetCurrentItemIndex(), 1);
    Tap(left->node());
    Wait(1);
    const Snapshot before = Take();
    EXPECT_EQ(before.pieces, (std::vector<int>{kPieces - 1, 0, 0}));
    EXPECT_EQ(before.mergeCount, 1);
    EXPECT_EQ(before.build, 0);
    EXPECT_EQ(before.prices, (std::vector<float>{40, 21, 100, 275}));  // every button bought from
    EXPECT_FALSE(before.incomes.empty());

    scene->Unload();
    ASSERT_NE(SaveFolder::ReadBack(), nullptr);
    SaveFolder::ResetSaveState();
    Start();
    // Read before a restored ball can reach a gate and earn.
    EXPECT_FLOAT_EQ(wallet->GetScore(), before.money);
    Wait(1);
    const Snapshot after = Take();
    EXPECT_EQ(after.pieces, before.pieces);
    EXPECT_EQ(after.balls, before.balls);
    EXPECT_EQ(after.ballsCount, before.ballsCount);
    EXPECT_EQ(after.mergeCount, before.mergeCount);
    EXPECT_EQ(after.build, before.build);
    EXPECT_EQ(after.prices, before.prices);
    EXPECT_EQ(after.incomes, before.incomes);
}

}  // namespace
}  // namespace rollworks::testing
