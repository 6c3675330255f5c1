// Decides whether a merge is possible and performs it: keeps the live balls grouped by level in
// the order the levels first appeared, picks the group the next merge takes, reports whether a
// merge is possible, and turns ballsToMergeCount balls of that level into one of the next,
// at once or through the merge animation. Balls added outside a restore, and every animated
// merge as it begins, write the build's counts of its live balls into the save record; the
// balls of a running merge count there as its result.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/balls/BallType.h"
#include "game/core/OrderedMap.h"

namespace rollworks {

class Ball;
class BallSpawnManager;
class MergeAnimate;

class BallMergeManager : public Behaviour {
public:
    using BallGroup = std::vector<Ref<Ball>>;

    // Authored.
    Ref<BallSpawnManager> spawnManager;
    Ref<MergeAnimate> mergeAnimate;
    bool animate = false;       // through the animation, or at once
    int ballsToMergeCount = 2;  // balls one merge takes; also the animation's circle points

    // Run time. A level's key is added with its first ball of the scene and never removed.
    OrderedMap<BallType, BallGroup> ballDictionary;
    Signal<bool> onCanMergeChanged;
    bool finishedSpawn = false;  // the spawn manager has finished restoring
    bool isAnimatingMerge = false;

    // The candidate group: the very list of ballDictionary that the next merge takes from, or
    // nullptr while the map is empty. Kept as its level, since adding a level to the map
    // moves the lists it holds.
    BallGroup* BallsToMergeList();

    // The merge request, bound to the merge button in scene data. Runs only while the last
    // report was true; the balls taken are the oldest of the group.
    void BTN_Merge();
    void SetIsAnimatingMerge(bool v);
    // Every new live ball.
    void AddToDictionary(Ball* ball, bool isLoadingBalls);
    // Every destroyed live ball; the save and the report follow at the next addition.
    void RemoveFromDictionary(Ball* b);
    void SetFinishedSpawn(bool v);

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    // Writes the build's counts of every live ball into the save record, a running merge's
    // balls as the ball it makes.
    void SaveLiveBalls();
    void UpdateBallsToMergeList();
    void SetCanMerge(bool v);
    // At least one ball, so that every merge has a level to go on from.
    int MergeCount() const;
    // What a true report promises, checked again at the request: a press that arrives after
    // the balls changed without a report (a build change) must not take balls that are gone.
    bool CanMergeNow();
    // Takes the oldest ball of the candidate group out of the map.
    Ref<Ball> TakeOldest();
    void MergeAtOnce();
    void MergeAnimated();

    std::optional<BallType> ballsToMergeLevel_;
    Connection spawnedConnection_;
    Connection destroyedConnection_;
    Connection finishedConnection_;
    Connection animationDoneConnection_;
};

}  // namespace rollworks
