// A damaged save (flipped bits, a save of other content) starts the real game within its content: no count sizes an
// allocation or overflows at the next purchase, and no money below zero blocks every purchase.
#include <climits>

#include "GameSceneFixture.h"
#include "game/balls/BallSpawnManager.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/ScoreManager.h"
#include "game/economy/ButtonShowcaseInteractionManager.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"

namespace rollworks::testing {
namespace {

constexpr std::int32_t kHuge = std::int32_t{1} << 30;

TEST_F(GameSceneTest, ADamagedSaveStartsWithinTheContent) {
    ReturnVisit();
    PlayerData& record = *PlayerData::Get();
    record.currentScore = -1e30f;
    record.currentBuildIndex = kHuge;
    record.buildCompletedOnSets = {kHuge, INT_MAX, -7};
    record.buildPiecesIndexes = {{kHuge, -1}};
    record.ballsInSetsList.resize(1);
    record.ballsInSetsList[0].ballsInBuildsList.resize(1);
    (*record.ballsInSetsList[0].ballsInBuildsList[0].ballTypesInBuildDictionary)[BallType::Lvl1] = INT_MAX;
    record.ballsCount = INT_MAX;
    record.mergeCount = INT_MAX;
    ASSERT_TRUE(Load());
    Wait(3);

    const auto* sets = scene->FindFirst<LevelSetManager>(true);
    const auto* showcase = scene->FindFirst<ButtonShowcaseInteractionManager>(true);
    auto* spawner = scene->FindFirst<BallSpawnManager>(true);
    ASSERT_TRUE(sets && showcase && spawner && sets->GetCurrentItem());
    const int builds = sets->GetCurrentItem()->GetTotalItemCount();
    EXPECT_LE(static_cast<int>(showcase->unlockedBuildsList.size()), builds);
    EXPECT_EQ(record.buildCompletedOnSets[0], builds - 1);
    EXPECT_EQ(record.buildCompletedOnSets[2], 0);
    EXPECT_EQ(sets->GetCurrentItem()->GetCurrentItemIndex(), 0);
    EXPECT_EQ((*record.ballsInSetsList[0].ballsInBuildsList[0].ballTypesInBuildDictionary)[BallType::Lvl1],
              spawner->maxBallsAllowed);
    ASSERT_NE(ScoreManager::Instance.get(), nullptr);
    EXPECT_GE(ScoreManager::Instance->GetScore(), 0.0f);

    // The next purchase counts on from a bounded counter instead of wrapping.
    const int before = spawner->ballCount;
    EXPECT_LT(before, kHuge);
    spawner->BE_SpawnBall();
    EXPECT_EQ(spawner->ballCount, before + 1);
}

}  // namespace
}  // namespace rollworks::testing
