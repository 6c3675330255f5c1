/*
 * Turns build announcements into live balls and keeps the bookkeeping around them. The level set
 * hands over a set, whose build changes then drive everything: the old balls go, the new path and
 * placement are taken, and a timed task restores the saved counts. Restored, bought and merged
 * balls alike enter through CreateBall and leave through DestroyBall, which keep ballList, the
 * add-balls button and the listeners in step. While a restore runs, finishedSpawning is false and
 * the button's limit is not evaluated.
 */
#include "game/balls/BallSpawnManager.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Clone.h"
#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/path/PathOwner.h"
#include "engine/path/VertexPath.h"
#include "engine/render/Camera.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/economy/IncreaseInteractableButton.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/FXManager.h"
#include "game/input/SpeedBarHandler.h"
#include "game/track/Build.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"

namespace rollworks {

namespace {

constexpr const char* kNewBallEffect = "NewBallEffect";
// The effect shows this far in front of the ball, towards the viewer.
constexpr float kEffectTowardsViewer = 0.5f;

}  // namespace

void BallSpawnManager::OnCreate() {
    // Counts purchases, not live balls. A saved count of 5 puts the button at step 4.
    ballCount = SaveAndLoadManager::LoadBallsCount();
    // The button's price then starts at the step that matches the balls already bought.
    if (addBallsButton) addBallsButton->currentCount = ballCount - 1;
    for (const Ref<Ball>& templ : ballTemplates)
        if (templ) templatesDictionary.Insert(templ->GetBallType(), templ);
}

void BallSpawnManager::OnEnable() {
    // The progression keeps its listeners for the scene's life, so being enabled anew must
    // not subscribe a second time.
    if (!levelSetManager || initializedConnection_) return;
    // OnDisable leaves this subscription in place, so the listener holds a Ref and tests it before
    // each call instead of relying on a bare this.
    initializedConnection_ = levelSetManager->onInitialized.AddListener([self = Ref<BallSpawnManager>(this)](Set* set) {
        if (self) self->OnLevelSetInitialized(set);
    });
}

// Drops the listeners of the signals this manager raises, but not its own subscriptions to the
// level set and the set. A listener that wants to hear the manager after this has to subscribe
// again.
void BallSpawnManager::OnDisable() {
    onBallSpawned.RemoveAllListeners();
    onAllBallsDestroyed.RemoveAllListeners();
    onBallDestroyed.RemoveAllListeners();
    onBallsFinishedSpawn.RemoveAllListeners();
    onBuildChangeHandled.RemoveAllListeners();
}

// Takes only the path and the set index. The placement, the build index and the restore follow
// with the set's first build change, through the listener added here.
void BallSpawnManager::OnLevelSetInitialized(Set* set) {
    if (!set) return;
    set_ = set;
    TakeMainPath(set->GetCurrentItem());
    currentSetIndex = levelSetManager ? levelSetManager->GetCurrentItemIndex() : 0;
    set->onCurrentItemChanged.AddListener(
        [self = Ref<BallSpawnManager>(this)](int buildIndex, float progress, Build* build) {
            if (self) self->OnBuildChanged(buildIndex, progress, build);
        });
}

// Sets both handles together, so a null build or one without a main path clears both and
// GetSpawnPosition falls back to this node.
void BallSpawnManager::TakeMainPath(const Build* build) {
    mainPath = build ? build->GetMainPath() : nullptr;
    vertexPath = mainPath ? mainPath->GetVertexPath() : nullptr;
}

// The order matters. The old balls are destroyed while currentBuildIndex still names the build
// being left, since that index goes out with onAllBallsDestroyed. Path and placement are then
// renewed before the restore, because CreateBall reads them for each spawn position.
void BallSpawnManager::OnBuildChanged(int buildIndex, float progress, Build* build) {
    DestroyBallsInBuild();
    currentBuildIndex = buildIndex;
    TakeMainPath(build);
    prs = mainPath ? mainPath->GetPlacement() : PathPlacement{};
    LoadSavedBalls(*LoadBuildBallData(currentBuildIndex));
    onBuildChangeHandled.Invoke(buildIndex, progress, build);
}

std::shared_ptr<BallCountMap> BallSpawnManager::LoadBuildBallData(int buildIndex) const {
    const int totalSets = levelSetManager ? levelSetManager->GetTotalItemCount() : 0;
    const int totalBuilds = set_ ? set_->GetTotalItemCount() : 0;
    return SaveAndLoadManager::LoadBallData(currentSetIndex, buildIndex, totalSets, totalBuilds);
}

// An empty list announces nothing. Otherwise the announcement comes before the first destruction,
// so that a running merge animation can stop its tasks and let go of its balls while they still
// exist.
void BallSpawnManager::DestroyBallsInBuild() {
    if (ballList.empty()) return;
    onAllBallsDestroyed.Invoke(currentBuildIndex);
    while (!ballList.empty()) {
        // A ball destroyed behind the manager's back leaves an empty handle; it is dropped so
        // the loop still ends.
        if (!ballList.front()) {
            ballList.erase(ballList.begin());
            continue;
        }
        // DestroyBall erases the entry from ballList, so the loop takes the new front each time
        // instead of holding an iterator.
        DestroyBall(ballList.front().get());
    }
}

void BallSpawnManager::LoadSavedBalls(const BallCountMap& map) {
    // A restore of the build being left must not go on creating its balls into the new one.
    StopTask(restoreTask_);
    restoreTask_ = StartTask(COR_LoadSavedBalls(map));
}

// Creates the balls level by level in the map's order, with a pause after each one, the last
// included. With counts Lvl1: 3 and Lvl2: 1 and a pause of 0.5 seconds, balls appear at about 0,
// 0.5, 1 and 1.5 seconds, and the end is reported at about 2.
Task BallSpawnManager::COR_LoadSavedBalls(BallCountMap map) {
    // A copy: the stored map may gain levels while the restore waits.
    SetFinishedSpawning(false);
    for (std::size_t i = 0; i < map.size(); ++i) {
        const auto [level, count] = *(map.begin() + static_cast<std::ptrdiff_t>(i));
        for (int j = 0; j < count; ++j) {
            // The true flag tells the merge manager that this ball is already in the record, so it
            // does not overwrite the saved counts with those of a half-restored build.
            CreateBall(level, true, false);
            co_await Seconds(timeBetweenBallsSpawnAtTheBegining);
        }
    }
    SetFinishedSpawning(true);
}

void BallSpawnManager::SetFinishedSpawning(bool v) {
    finishedSpawning = v;
    onBallsFinishedSpawn.Invoke(v);
    // Forced off while a restore runs; afterwards the money decides again. Not purchasable
    // meanwhile either, so that no owner's hand-back opens it: a ball bought then would write a
    // record of the balls restored so far, and the restore would go on past the ball limit.
    if (addBallsButton) addBallsButton->SetForSale(v);
    // Does something only when v is true: the maxed-out state is then worked out once from the
    // full list.
    UpdateAddBallsButton();
}

// Compares live balls, not purchases, with the limit: at a limit of 20, 19 balls leave the button
// open and 20 close it. A merge lowers the live count and so can open it again.
void BallSpawnManager::UpdateAddBallsButton() {
    if (!finishedSpawning || !addBallsButton) return;
    addBallsButton->SetMaxedOut(static_cast<int>(ballList.size()) >= maxBallsAllowed);
}

glm::vec3 BallSpawnManager::GetSpawnPosition() const {
    if (!vertexPath || vertexPath->NumPoints() == 0) return node().worldPosition();
    return vertexPath->GetPoint(0, prs);
}

// Looks up the template first, so a missing level plays no effect or sound. Effect, sound and copy
// share one spawn position.
Ball* BallSpawnManager::CreateBall(BallType type, bool isLoadingBalls, bool playEffect) {
    const Ref<Ball>* templ = templatesDictionary.Find(type);
    if (!templ || !*templ) return nullptr;
    const glm::vec3 position = GetSpawnPosition();
    if (playEffect) {
        if (FXManager::Instance) {
            const Camera* camera = Camera::Main();
            const glm::vec3 forward = camera ? camera->node().forward() : glm::vec3(0);
            // Subtracting the camera's forward moves the effect towards the camera: with forward
            // (0, 0, 1), a ball at z = 10 gets its effect at z = 9.5. Without a camera the offset
            // is zero.
            FXManager::Instance->PlayEffect(kNewBallEffect, position - kEffectTowardsViewer * forward);
        }
        if (AudioManager::Instance) AudioManager::Instance->Play(MERGE_SOUND_STRING, node().worldPosition(), true);
    }
    Node* copy = Instantiate((*templ)->node(), position, glm::quat(1, 0, 0, 0), &node());
    Ball* ball = copy ? copy->GetComponent<Ball>() : nullptr;
    if (!ball) return nullptr;
    ball->Teleport(position);
    if (speedBarHandler) ball->InitializeScreenTapEvents(*speedBarHandler);
    // Listed before it is announced, because the merge manager answers the signal by counting
    // ballList for the save record; announced first, the new ball would be missing there.
    ballList.emplace_back(ball);
    UpdateAddBallsButton();
    onBallSpawned.Invoke(ball, isLoadingBalls);
    return ball;
}

// The ball leaves the list first, so listeners see only the remaining balls. It is announced while
// its node still exists, since the merge manager reads its level to find its group, and only then
// destroyed.
void BallSpawnManager::DestroyBall(Ball* b) {
    const auto it = std::find(ballList.begin(), ballList.end(), b);
    if (!b || it == ballList.end()) return;
    ballList.erase(it);
    onBallDestroyed.Invoke(b);
    Destroy(b->node());
    UpdateAddBallsButton();
}

// A bought ball is always Lvl1 and, not being a restored one, makes the merge manager save the
// build's counts. The purchase count is saved separately and merges never lower it: after 5,
// merging two balls keeps it at 5 and the next purchase makes it 6.
void BallSpawnManager::BE_SpawnBall() {
    CreateBall(BallType::Lvl1, false, false);
    ++ballCount;
    SaveAndLoadManager::SaveBallsCount(ballCount);
}

// Reads the Lvl1 template, not a live ball, so it answers even while the build is empty. Without
// that template it returns default data.
Ball::SpeedData BallSpawnManager::GetBallSpeedData() const {
    const Ref<Ball>* templ = templatesDictionary.Find(BallType::Lvl1);
    return templ && *templ ? (*templ)->GetSpeedData() : Ball::SpeedData{};
}

// The measuring ball is neither put into ballList nor announced, so it is not counted towards the
// limit, saved or merged.
void BallSpawnManager::CreatePathMesureBall() {
    if (!measurePathBallTemplate) return;
    DestroyMeasurePathBall();
    const glm::vec3 position = GetSpawnPosition();
    Node* copy = Instantiate(measurePathBallTemplate->node(), position, glm::quat(1, 0, 0, 0), &node());
    Ball* ball = copy ? copy->GetComponent<Ball>() : nullptr;
    if (!ball) return;
    measurePathBall = ball;
    ball->Teleport(position);
    if (speedBarHandler) ball->InitializeScreenTapEvents(*speedBarHandler);
}

void BallSpawnManager::DestroyMeasurePathBall() {
    if (measurePathBall) Destroy(measurePathBall->node());
    // Clearing the handle makes a repeated call do nothing.
    measurePathBall = nullptr;
}

// Lists authored fields, signals and the purchase handler. Run-time state such as ballList stays
// out, as it is rebuilt from the save and the build changes.
void BallSpawnManager::Reflect(Fields& f) {
    f("ballTemplates", ballTemplates);
    f("measurePathBallTemplate", measurePathBallTemplate);
    f("speedBarHandler", speedBarHandler);
    f("levelSetManager", levelSetManager);
    f("addBallsButton", addBallsButton);
    f("maxBallsAllowed", maxBallsAllowed);
    f("timeBetweenBallsSpawnAtTheBegining", timeBetweenBallsSpawnAtTheBegining);
    f("onBallSpawned", onBallSpawned);
    f("onBallDestroyed", onBallDestroyed);
    f("onAllBallsDestroyed", onAllBallsDestroyed);
    f("onBallsFinishedSpawn", onBallsFinishedSpawn);
    f("onBuildChangeHandled", onBuildChangeHandled);
    f.Method("BE_SpawnBall", &BallSpawnManager::BE_SpawnBall);
}

}  // namespace rollworks
