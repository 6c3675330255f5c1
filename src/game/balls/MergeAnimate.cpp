/*
 * Plays a merge as a shrinking swirl and then carries it out. The merge manager queues the balls
 * with UpdateBallList and calls Animate; a main task then starts the spin, flies each ball to its
 * point on a circle, holds it there and ends in Finish, which swaps the balls for one of the next
 * level. CutShort is the other way out, taken when the build is left, and creates no ball. The
 * circle has to be built by InitializeRotatePositions beforehand, and ball i of the queue belongs
 * to point i.
 */
#include "game/balls/MergeAnimate.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/balls/Ball.h"
#include "game/balls/BallSpawnManager.h"
#include "game/balls/BallType.h"

namespace rollworks {

namespace {

// Below this length an offset from the centre has no direction worth keeping.
constexpr float kNoDirection = 0.00001f;

}  // namespace

void MergeAnimate::OnEnable() {
    // The connection doubles as the mark of being subscribed, so a repeated call adds no second
    // listener.
    if (!spawnManager || leavingBuildConnection_) return;
    leavingBuildConnection_ = spawnManager->onAllBallsDestroyed.AddListener([this](int) { CutShort(); });
}

void MergeAnimate::OnDisable() {
    if (spawnManager) spawnManager->onAllBallsDestroyed.RemoveListener(leavingBuildConnection_);
    // Cleared so that the next OnEnable subscribes again.
    leavingBuildConnection_ = {};
}

// Gives nullptr past the end of the circle. A ball without a point gets no movement, yet is still
// destroyed with the others in Finish.
Node* MergeAnimate::Point(std::size_t i) const {
    return i < rotatePositions.size() ? rotatePositions[i].get() : nullptr;
}

// Spaces the points evenly in the world's horizontal plane. With count 4 and radius 2 the offsets
// are (0, 0, 2), (2, 0, 0), (0, 0, -2) and (-2, 0, 0). The points are children of the centre, so
// turning it afterwards carries the whole circle along.
void MergeAnimate::InitializeRotatePositions(int count) {
    Node* centre = mergeCenter.get();
    if (!centre) return;
    if (circleBuilt_) {
        // Built anew from the original orientation, so that a second call does not stack a
        // second circle on the first.
        TurnCenterTowards(originalMergeForward);
        for (const Ref<Node>& point : rotatePositions)
            if (point) Destroy(*point);
        rotatePositions.clear();
    } else {
        // Taken before the centre is first turned; later rebuilds and resets start from this
        // direction.
        originalMergeForward = centre->forward();
    }
    const glm::vec3 origin = centre->worldPosition();
    const float step = count > 0 ? 1.0f / static_cast<float>(count) : 0.0f;
    float a = 0;
    for (int i = 0; i < count; ++i) {
        const float theta = a * glm::two_pi<float>();
        Node& point = centre->CreateChild("Point " + std::to_string(i));
        point.SetWorldPosition(origin + glm::vec3(std::sin(theta), 0, std::cos(theta)) * radiusFromCenter);
        rotatePositions.emplace_back(point);
        a += step;
    }
    TurnCenterToCameraRight();
    circleBuilt_ = true;
}

// Works out the positions afresh from each index instead of scaling the current offsets, since the
// spin has drawn the points in towards the centre. A missing point leaves a gap and does not shift
// the others.
void MergeAnimate::PlacePointsOnCircle() {
    const Node* centre = mergeCenter.get();
    if (!centre || rotatePositions.empty()) return;
    const glm::vec3 origin = centre->worldPosition();
    const float n = static_cast<float>(rotatePositions.size());
    for (std::size_t i = 0; i < rotatePositions.size(); ++i) {
        if (Node* point = Point(i)) {
            const float theta = static_cast<float>(i) / n * glm::two_pi<float>();
            point->SetWorldPosition(origin + glm::vec3(std::sin(theta), 0, std::cos(theta)) * radiusFromCenter);
        }
    }
}

// Repeats the steps of the first build in the same order. The points are placed along world axes,
// so the centre must be back at its original orientation before placing and turned to the camera
// only afterwards; otherwise the circle would sit differently on it after each merge.
void MergeAnimate::ResetRotatePositions() {
    TurnCenterTowards(originalMergeForward);
    PlacePointsOnCircle();
    TurnCenterToCameraRight();
}

void MergeAnimate::TurnCenterTowards(const glm::vec3& direction) {
    Node* centre = mergeCenter.get();
    // A direction of almost no length gives nothing to look at, so the centre keeps its
    // orientation.
    if (!centre || glm::length(direction) <= kNoDirection) return;
    centre->LookAt(centre->worldPosition() + direction);
}

void MergeAnimate::TurnCenterToCameraRight() {
    if (const Camera* camera = Camera::Main()) TurnCenterTowards(camera->node().right());
}

// Null balls are left out, which keeps the queue free of gaps when it is matched to the points.
void MergeAnimate::UpdateBallList(Ball* b) {
    if (b) ballsToMergeList.emplace_back(b);
}

void MergeAnimate::Animate() {
    // The result is created at the same spawn position, so the swirl closes in on the place where
    // the new ball appears.
    if (mergeCenter && spawnManager) mergeCenter->SetWorldPosition(spawnManager->GetSpawnPosition());
    // An inactive animator runs no tasks; the merge that was paid for happens at once instead
    // of leaving its balls suspended for good.
    if (!node().activeInHierarchy()) {
        Finish();
        return;
    }
    animateTask = StartTask(COR_Animate());
}

// Runs on real time, independent of the game's time scale. With a flight of 0.5 and a rotation of
// 1.5 seconds, the balls fly until 0.5, stay on their points until 2 and are then merged, while
// the spin covers the full 2 seconds.
Task MergeAnimate::COR_Animate() {
    spinPositionsTask = StartTask(COR_SpinPositions());
    for (std::size_t i = 0; i < ballsToMergeList.size(); ++i) {
        const Ref<Ball> ball = ballsToMergeList[i];
        if (!ball) continue;
        ball->SetIsBeingMerged(true);
        goToPositionTask = StartTask(COR_GoToPosition(ball, Ref<Node>(Point(i))));
        // The single handle remembers only the latest flight; the list keeps them all, so that
        // StopAnimationTasks can end each one.
        flightTasks_.push_back(goToPositionTask);
    }
    co_await RealSeconds(flyToSwirlDuration);
    for (std::size_t i = 0; i < ballsToMergeList.size(); ++i) {
        stickToPositionTask = StartTask(COR_StickToPosition(ballsToMergeList[i], Ref<Node>(Point(i))));
        stickTasks_.push_back(stickToPositionTask);
    }
    co_await RealSeconds(rotateDuration);
    Finish();
}

// Moves the ball in a straight blend from its fixed start to the moving point. With a duration of
// 0.5 and frames of 0.1 seconds, t grows by 0.2 a frame, so the second step puts the ball 40% of
// the way. The clamp stops a long last frame from overshooting, and a duration of zero arrives in
// one step.
Task MergeAnimate::COR_GoToPosition(Ref<Ball> ball, Ref<Node> point) {
    if (!ball || !point) co_return;
    const glm::vec3 start = ball->node().worldPosition();
    for (float t = 0; t < 1;) {
        // Checked again on every pass, because the ball or the point may have been destroyed
        // during the wait for the next frame.
        if (!ball || !point) co_return;
        t += flyToSwirlDuration > 0 ? Time::RealDelta() / flyToSwirlDuration : 1.0f;
        // The point moves with the spin; aiming at where it is now ends the flight on it.
        const glm::vec3 target = point->worldPosition();
        ball->node().SetWorldPosition(start + (target - start) * std::clamp(t, 0.0f, 1.0f));
        co_await NextFrame();
    }
}

// Copies the point's position each frame, so the ball follows both the turn and the shrinking
// radius. An empty ball or point ends the task at once.
Task MergeAnimate::COR_StickToPosition(Ref<Ball> ball, Ref<Node> point) {
    for (float t = 0; t < rotateDuration;) {
        if (!ball || !point) co_return;
        t += Time::RealDelta();
        ball->node().SetWorldPosition(point->worldPosition());
        co_await NextFrame();
    }
}

Task MergeAnimate::COR_SpinPositions() {
    // Fixed at the start: the spin turns by the same angle every frame, whatever the frame's length.
    const glm::quat step = glm::angleAxis(glm::radians(rotateSpeed * Time::RealDelta()), glm::vec3(1, 0, 0));
    const float duration = rotateDuration + flyToSwirlDuration;
    float radius = radiusFromCenter;
    for (float t = 0; t < duration;) {
        Node* centre = mergeCenter.get();
        if (!centre) co_return;
        t += Time::RealDelta();
        // Multiplied on the right, the step turns the centre about its own x axis, not the
        // world's.
        centre->SetLocalRotation(centre->localRotation() * step);
        const glm::vec3 origin = centre->worldPosition();
        for (const Ref<Node>& point : rotatePositions) {
            if (!point) continue;
            // The turn has already carried the child points round, so only their distance is set
            // here. A point lying on the centre has no direction and stays there.
            const glm::vec3 offset = point->worldPosition() - origin;
            const float length = glm::length(offset);
            const glm::vec3 dir = length > kNoDirection ? offset / length : glm::vec3(0);
            point->SetWorldPosition(origin + dir * radius);
        }
        // Shrinks evenly for the next pass: a radius of 2 becomes 1.5 after a quarter of the
        // duration.
        radius = radiusFromCenter * (1 - std::clamp(t / duration, 0.0f, 1.0f));
        co_await NextFrame();
    }
}

// Leaves animateTask alone, because Finish calls this from within that task; CutShort stops it
// separately.
void MergeAnimate::StopAnimationTasks() {
    for (TaskHandle& task : flightTasks_) StopTask(task);
    for (TaskHandle& task : stickTasks_) StopTask(task);
    StopTask(spinPositionsTask);
    flightTasks_.clear();
    stickTasks_.clear();
    goToPositionTask = {};
    stickToPositionTask = {};
    spinPositionsTask = {};
}

// The first ball that still exists and is below Lvl10 decides: Lvl3, value 2, gives value 3, Lvl4.
// With no such ball there is no result, and Finish creates nothing.
std::optional<BallType> MergeAnimate::MergeResult() const {
    for (const Ref<Ball>& ball : ballsToMergeList)
        if (ball && ball->GetBallType() != BallType::Lvl10)
            return static_cast<BallType>(static_cast<int>(ball->GetBallType()) + 1);
    return std::nullopt;
}

void MergeAnimate::Finish() {
    StopAnimationTasks();
    // Read before the loop below destroys the balls it depends on.
    const std::optional<BallType> result = MergeResult();
    for (const Ref<Ball>& ball : ballsToMergeList)
        if (ball && spawnManager) spawnManager->DestroyBall(ball.get());
    ballsToMergeList.clear();
    // Must come before CreateBall: the listener clears the merge manager's isAnimatingMerge, and
    // the report that follows the new ball would otherwise always say that no merge is possible.
    onAnimationDone.Invoke();
    // This step is the main task's last.
    animateTask = {};
    ResetRotatePositions();
    if (spawnManager && result) spawnManager->CreateBall(*result, false, true);
}

// An empty queue means no merge is running, so nothing is stopped or signalled.
void MergeAnimate::CutShort() {
    if (ballsToMergeList.empty()) return;
    StopAnimationTasks();
    // Without this the main task would wake up later and run Finish in the next build.
    StopTask(animateTask);
    // The balls stay live until the spawn manager destroys them with the rest of the build. The
    // merge they were paid for is not lost: the build's record has held its result since it began.
    ballsToMergeList.clear();
    // Signalled although no ball was made, since the merge manager refuses further merges until it
    // hears this.
    onAnimationDone.Invoke();
    ResetRotatePositions();
}

// The queue and the task handles are left out, as they belong to a single running merge.
void MergeAnimate::Reflect(Fields& f) {
    f("spawnManager", spawnManager);
    f("mergeCenter", mergeCenter);
    f("flyToSwirlDuration", flyToSwirlDuration);
    f("rotateDuration", rotateDuration);
    f("rotateSpeed", rotateSpeed);
    f("radiusFromCenter", radiusFromCenter);
    f("rotatePositions", rotatePositions);
}

}  // namespace rollworks
