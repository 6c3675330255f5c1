// The animated merge, on real time so that the global time scale neither slows nor stops it:
// the balls leave the physics, fly each to its point on a circle around the merge centre at
// the spawn position, stick to their points while the circle spins and shrinks to the centre,
// and are then destroyed; the ball of the next level follows, with the spawn effect and sound.
// A build change while it runs cuts it short: the merged ball never lands in the new build; the
// record of the build it began in holds its result already (see BallMergeManager).
#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "game/balls/BallType.h"

namespace rollworks {

class Ball;
class BallSpawnManager;
class Node;

class MergeAnimate : public Behaviour {
public:
    // Authored.
    Ref<BallSpawnManager> spawnManager;
    Ref<Node> mergeCenter;         // the circle points are its children
    float flyToSwirlDuration = 0;  // real seconds of each ball's flight to its point
    float rotateDuration = 0;      // real seconds the balls stick to their spinning points
    float rotateSpeed = 0;         // degrees per second, turned into a fixed step per frame
    float radiusFromCenter = 0;
    std::vector<Ref<Node>> rotatePositions;  // filled by InitializeRotatePositions

    // Run time.
    glm::vec3 originalMergeForward{0, 0, -1};
    std::vector<Ref<Ball>> ballsToMergeList;  // the i-th ball goes to the i-th point
    TaskHandle stickToPositionTask;
    TaskHandle spinPositionsTask;
    TaskHandle animateTask;
    TaskHandle goToPositionTask;
    // The merged balls have been destroyed; the new ball does not exist yet.
    Signal<> onAnimationDone;

    // Builds the circle of `count` points; a later call builds it anew instead of adding to it.
    void InitializeRotatePositions(int count);
    void UpdateBallList(Ball* b);
    // Moves the merge centre to the spawn position and starts the merge.
    void Animate();
    // The level of the ball the running merge creates; none while no merge runs.
    std::optional<BallType> MergeResult() const;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    Task COR_Animate();
    Task COR_GoToPosition(Ref<Ball> ball, Ref<Node> point);
    Task COR_StickToPosition(Ref<Ball> ball, Ref<Node> point);
    Task COR_SpinPositions();
    void Finish();
    // The build is being left while a merge runs.
    void CutShort();
    void StopAnimationTasks();
    void PlacePointsOnCircle();
    void ResetRotatePositions();
    void TurnCenterTowards(const glm::vec3& direction);
    void TurnCenterToCameraRight();
    Node* Point(std::size_t i) const;

    // Every flight and stick, not only the last: none may outlive the merge it belongs to.
    std::vector<TaskHandle> flightTasks_;
    std::vector<TaskHandle> stickTasks_;
    Connection leavingBuildConnection_;
    bool circleBuilt_ = false;
};

}  // namespace rollworks
