#include "game/balls/BallMergeManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Reflect.h"
#include "game/balls/Ball.h"
#include "game/balls/BallSpawnManager.h"
#include "game/balls/MergeAnimate.h"
#include "game/balls/RecordedBalls.h"
#include "game/core/SaveAndLoadManager.h"

namespace rollworks {

namespace {

BallType NextLevel(BallType level) {
    return static_cast<BallType>(static_cast<int>(level) + 1);
}

// The save stores a build's counts as the lengths of its level lists; this stands in for a list
// of that many balls.
struct LevelCount {
    std::int32_t count = 0;
    std::size_t size() const { return static_cast<std::size_t>(count); }
};

}  // namespace

void BallMergeManager::OnEnable() {
    if (mergeAnimate) {
        mergeAnimate->InitializeRotatePositions(MergeCount());
        animationDoneConnection_ = mergeAnimate->onAnimationDone.AddListener([this] { isAnimatingMerge = false; });
    }
    if (!spawnManager) return;
    spawnedConnection_ =
        spawnManager->onBallSpawned.AddListener([this](Ball* ball, bool loading) { AddToDictionary(ball, loading); });
    destroyedConnection_ =
        spawnManager->onBallDestroyed.AddListener([this](Ball* ball) { RemoveFromDictionary(ball); });
    finishedConnection_ = spawnManager->onBallsFinishedSpawn.AddListener([this](bool v) { SetFinishedSpawn(v); });
}

void BallMergeManager::OnDisable() {
    onCanMergeChanged.RemoveAllListeners();
    // Removed too, so that being enabled anew files every ball once, not twice.
    if (mergeAnimate) mergeAnimate->onAnimationDone.RemoveListener(animationDoneConnection_);
    if (spawnManager) {
        spawnManager->onBallSpawned.RemoveListener(spawnedConnection_);
        spawnManager->onBallDestroyed.RemoveListener(destroyedConnection_);
        spawnManager->onBallsFinishedSpawn.RemoveListener(finishedConnection_);
    }
}

BallMergeManager::BallGroup* BallMergeManager::BallsToMergeList() {
    return ballsToMergeLevel_ ? ballDictionary.Find(*ballsToMergeLevel_) : nullptr;
}

int BallMergeManager::MergeCount() const {
    return std::max(1, ballsToMergeCount);
}

void BallMergeManager::AddToDictionary(Ball* ball, bool isLoadingBalls) {
    if (!ball) return;
    const BallType level = ball->GetBallType();
    if (BallGroup* group = ballDictionary.Find(level))
        group->emplace_back(ball);
    else
        ballDictionary.Insert(level, BallGroup{Ref<Ball>(ball)});
    // Restored balls are in the record already.
    if (!isLoadingBalls) SaveLiveBalls();
    UpdateBallsToMergeList();
}

void BallMergeManager::SaveLiveBalls() {
    if (!spawnManager) return;
    // Counted from the spawn manager's live balls, not from the groups: the balls of a running
    // animated merge have left their group but stay live until the merge ends. The record holds
    // that merge as done, its balls gone and its new ball there: it was paid for and counted
    // when it began, so a save while it runs (a quit, a pause before the phone ends the game)
    // must not give its balls back to be merged and paid for again.
    // Every level the groups know, so a level left without balls is written as none.
    OrderedMap<BallType, LevelCount> counts;
    for (const auto& [level, group] : ballDictionary) counts.Insert(level, {});
    for (const auto& [level, count] : RecordedBallCounts(spawnManager->ballList, mergeAnimate.get()))
        counts[level].count += count;
    SaveAndLoadManager::SaveBallData(spawnManager->GetCurrentSetIndex(), spawnManager->GetCurrentBuildIndex(), counts);
}

void BallMergeManager::RemoveFromDictionary(Ball* b) {
    if (!b) return;
    if (BallGroup* group = ballDictionary.Find(b->GetBallType())) std::erase(*group, b);
}

void BallMergeManager::UpdateBallsToMergeList() {
    // The top level never merges, so the scan starts at most at the ninth position.
    int p = std::min(static_cast<int>(ballDictionary.size()) - 1, kBallTypeCount - 2);
    bool result = false;
    for (; p >= 0; --p) {
        const auto& [level, group] = *(ballDictionary.begin() + p);
        ballsToMergeLevel_ = level;
        if (static_cast<int>(group.size()) >= MergeCount() && level != BallType::Lvl10) {
            result = true;
            break;
        }
    }
    SetCanMerge(result);
}

void BallMergeManager::SetCanMerge(bool v) {
    if (!finishedSpawn || isAnimatingMerge) v = false;
    onCanMergeChanged.Invoke(v);
}

void BallMergeManager::SetFinishedSpawn(bool v) {
    finishedSpawn = v;
    if (v) UpdateBallsToMergeList();
}

void BallMergeManager::SetIsAnimatingMerge(bool v) {
    isAnimatingMerge = v;
    if (v) SetCanMerge(false);
}

bool BallMergeManager::CanMergeNow() {
    const BallGroup* group = BallsToMergeList();
    return spawnManager && finishedSpawn && !isAnimatingMerge && group &&
           static_cast<int>(group->size()) >= MergeCount() && *ballsToMergeLevel_ != BallType::Lvl10;
}

void BallMergeManager::BTN_Merge() {
    if (!CanMergeNow()) return;
    if (animate && mergeAnimate)
        MergeAnimated();
    else
        MergeAtOnce();
}

Ref<Ball> BallMergeManager::TakeOldest() {
    BallGroup& group = *BallsToMergeList();
    Ref<Ball> oldest = group.front();
    group.erase(group.begin());
    return oldest;
}

void BallMergeManager::MergeAnimated() {
    isAnimatingMerge = true;
    SetCanMerge(false);
    for (int i = 0; i < MergeCount(); ++i) mergeAnimate->UpdateBallList(TakeOldest().get());
    SaveLiveBalls();
    mergeAnimate->Animate();
}

void BallMergeManager::MergeAtOnce() {
    BallType level = *ballsToMergeLevel_;
    for (int i = 0; i < MergeCount(); ++i) {
        const Ref<Ball> ball = TakeOldest();
        if (!ball) continue;
        level = ball->GetBallType();
        spawnManager->DestroyBall(ball.get());
    }
    spawnManager->CreateBall(NextLevel(level), false, true);
}

void BallMergeManager::Reflect(Fields& f) {
    f("spawnManager", spawnManager);
    f("mergeAnimate", mergeAnimate);
    f("animate", animate);
    f("ballsToMergeCount", ballsToMergeCount);
    f("onCanMergeChanged", onCanMergeChanged);
    f.Method("BTN_Merge", &BallMergeManager::BTN_Merge);
    f.Method("SetIsAnimatingMerge", &BallMergeManager::SetIsAnimatingMerge);
}

}  // namespace rollworks
