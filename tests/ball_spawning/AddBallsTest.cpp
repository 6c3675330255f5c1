// The add-balls purchase with its counter and maxed-out state, the path-measuring ball, and
// the effect that only a merge's ball shows.
#include <gtest/gtest.h>

#include "ball_spawning/SpawnFixture.h"

namespace rollworks::testing {
namespace {

TEST_F(SpawnTest, AddBallsCounterFollowsTheSaveAndTheButtonMaxesOutOnlyOutsideARestore) {
    Seed(0, {{BallType::Lvl1, 3}});
    SaveAndLoadManager::SaveBallsCount(3);
    Begin(3);
    EXPECT_EQ(addBalls->currentCount, 2);  // the price step of the balls already bought

    Wait(1.2f);  // all three balls: the limit is reached, but the restore still runs
    ASSERT_EQ(LiveLevels().size(), 3u);
    ASSERT_FALSE(spawner->finishedSpawning);
    EXPECT_FALSE(addBalls->GetInternalButton()->IsInteractable());
    EXPECT_FALSE(addBalls->isMaxedOut);

    Wait(0.5f);
    ASSERT_TRUE(spawner->finishedSpawning);
    EXPECT_TRUE(addBalls->isMaxedOut);

    heard.clear();
    spawner->BE_SpawnBall();
    EXPECT_EQ(Said(), std::vector<std::string>{"spawned Lvl1"});
    EXPECT_EQ(spawner->ballCount, 4);
    EXPECT_EQ(SaveAndLoadManager::LoadBallsCount(), 4);
    EXPECT_EQ(SaveFolder::ReadBack()->ballsCount, 4);  // written to the file at once

    spawner->DestroyBall(spawner->ballList[0].get());
    EXPECT_TRUE(addBalls->isMaxedOut);
    spawner->DestroyBall(spawner->ballList[0].get());
    EXPECT_FALSE(addBalls->isMaxedOut);
    EXPECT_EQ(LiveLevels().size(), 2u);
}

// While a restore runs, a ball bought would write a record of the balls restored so far and
// the restore would go on past the limit: no hand-back to the money (the guide releasing the
// buttons it locked beside a pulse) opens the button, and a press that reaches it pays nothing.
TEST_F(SpawnTest, DuringARestoreTheAddBallsButtonSellsNothingWhoeverHandsItBack) {
    Seed(0, {{BallType::Lvl1, 4}});
    Begin(4);
    int asked = 0;
    addBalls->onButtonGetPressed.Subscribe([&](Object*, ButtonPress& press) {
        ++asked;
        press.paid = true;
    });
    addBalls->onInteract.AddListener([this] { spawner->BE_SpawnBall(); });
    Wait(0.6f);
    ASSERT_FALSE(spawner->finishedSpawning);
    const std::size_t restored = LiveLevels().size();

    addBalls->UpdateInteractablityManually(true, false);
    EXPECT_FALSE(addBalls->GetInternalButton()->IsInteractable());
    addBalls->Interact();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(LiveLevels().size(), restored);
    EXPECT_EQ(Saved(0), (BallCountMap{{BallType::Lvl1, 4}}));

    Wait(kInterval * 4);
    ASSERT_TRUE(spawner->finishedSpawning);
    EXPECT_EQ(LiveLevels().size(), 4u);
    EXPECT_TRUE(addBalls->isMaxedOut);
    addBalls->Interact();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(LiveLevels().size(), 4u);
}

TEST_F(SpawnTest, TheMeasuringBallIsNeitherLiveNorAnnouncedAndOnlyOneRunsAtATime) {
    Begin();
    Wait(0.6f);
    heard.clear();

    spawner->CreatePathMesureBall();
    const Ref<Ball> first = spawner->measurePathBall;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->node().CompareTag("MeasurePathBall"));
    EXPECT_EQ(first->node().parent(), &spawner->node());
    EXPECT_EQ(first->speedBarHandler, speedBar);
    EXPECT_NEAR(glm::distance(first->node().worldPosition(), spawnPoints[0]), 0, 1e-4);

    spawner->CreatePathMesureBall();
    EXPECT_FALSE(first);
    EXPECT_TRUE(spawner->measurePathBall);
    EXPECT_TRUE(Said().empty());
    EXPECT_EQ(LiveLevels().size(), 1u);

    spawner->DestroyMeasurePathBall();
    EXPECT_FALSE(spawner->measurePathBall);
}

TEST_F(SpawnTest, OnlyAMergesBallShowsTheNewBallEffectTowardsTheViewer) {
    Begin();
    Wait(0.6f);
    spawner->BE_SpawnBall();
    spawner->CreateBall(BallType::Lvl2, false, false);
    EXPECT_FALSE(newBallEffect->activeSelf());

    spawner->CreateBall(BallType::Lvl2, false, true);
    EXPECT_TRUE(newBallEffect->activeSelf());
    const glm::vec3 towardsViewer = -0.5f * Camera::Main()->node().forward();
    EXPECT_NEAR(glm::distance(newBallEffect->worldPosition(), spawnPoints[0] + towardsViewer), 0, 1e-4);
}

}  // namespace
}  // namespace rollworks::testing
