// Owns the live balls of the current build: creates them from one template per level at the
// start of the build's main path, links them to the speed bar and announces every creation and
// destruction. On each build announcement it destroys the balls of the build being left and
// restores the saved balls of the new one, one after another. It also serves the add-balls
// purchase and creates the path-measuring ball of the gain estimate.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/path/PathPlacement.h"
#include "game/balls/Ball.h"
#include "game/balls/BallType.h"
#include "game/core/BallsInBuild.h"
#include "game/core/OrderedMap.h"

namespace rollworks {

class Build;
class IncreaseInteractableButton;
class LevelSetManager;
class PathOwner;
class Set;
class SpeedBarHandler;
class VertexPath;

class BallSpawnManager : public Behaviour {
public:
    static constexpr const char* MERGE_SOUND_STRING = "Merge";

    // Authored.
    std::vector<Ref<Ball>> ballTemplates;  // one per level, each read by its own BallTypeHandler
    Ref<Ball> measurePathBallTemplate;     // its node carries the tag "MeasurePathBall"
    Ref<SpeedBarHandler> speedBarHandler;
    Ref<LevelSetManager> levelSetManager;
    Ref<IncreaseInteractableButton> addBallsButton;
    int maxBallsAllowed = 0;                       // live balls at which the add-balls button is maxed out
    float timeBetweenBallsSpawnAtTheBegining = 0;  // seconds of scaled time between restored balls

    // Run time.
    OrderedMap<BallType, Ref<Ball>> templatesDictionary;
    std::vector<Ref<Ball>> ballList;  // live balls of the current build, oldest first
    Ref<PathOwner> mainPath;
    std::shared_ptr<const VertexPath> vertexPath;
    PathPlacement prs;  // the main path's placement when its build became current
    Ref<Ball> measurePathBall;
    int currentBuildIndex = 0;
    int currentSetIndex = 0;
    int ballCount = 0;  // the saved balls count: one more per add-balls purchase
    // After each ball of ballList is created; true while a restore creates it.
    Signal<Ball*, bool> onBallSpawned;
    // Before a ball's node is destroyed.
    Signal<Ball*> onBallDestroyed;
    // Once, with the index of the build being left, before its balls are destroyed.
    Signal<int> onAllBallsDestroyed;
    // False when a restore starts, true when it ends.
    Signal<bool> onBallsFinishedSpawn;
    // The ordered hook of a build announcement (index, progress, build). It is raised at the
    // end of this manager's own handling of every announcement of the set, the first one
    // included: after the balls of the build being left were announced (onAllBallsDestroyed)
    // and destroyed, and after the new build's restore has started. A listener that must hear
    // an announcement after the spawn manager (the build-score accumulator: the restart that
    // the stored left build asks for has to happen in this same announcement) subscribes here
    // instead of to the set's onCurrentItemChanged. The order then holds by construction,
    // whichever behaviour subscribed first and in whichever hook.
    Signal<int, float, Build*> onBuildChangeHandled;
    bool finishedSpawning = false;  // no restore is running

    // Creates a live ball of `type` at the spawn position; nullptr when the level has no
    // template (nothing is created or announced then).
    Ball* CreateBall(BallType type, bool isLoadingBalls, bool playEffect);
    // Removes and destroys one live ball; a ball that is not live here is left alone.
    void DestroyBall(Ball* b);
    // The add-balls purchase, bound to the button's action in scene data.
    void BE_SpawnBall();
    // Vertex 0 of the main path in the placement taken at the build change; the manager's own
    // position while no build with a main path is current.
    glm::vec3 GetSpawnPosition() const;
    Ball::SpeedData GetBallSpeedData() const;
    // Replaces an earlier measuring ball, so that at most one runs at a time.
    void CreatePathMesureBall();
    void DestroyMeasurePathBall();
    int GetCurrentBuildIndex() const { return currentBuildIndex; }
    int GetCurrentSetIndex() const { return currentSetIndex; }
    // The stored ball counts of a build of the current set: the saved record itself.
    std::shared_ptr<BallCountMap> LoadBuildBallData(int buildIndex) const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    void OnLevelSetInitialized(Set* set);
    void OnBuildChanged(int buildIndex, float progress, Build* build);
    void DestroyBallsInBuild();
    // Ends a restore that is still running, then starts restoring `map`.
    void LoadSavedBalls(const BallCountMap& map);
    Task COR_LoadSavedBalls(BallCountMap map);
    void SetFinishedSpawning(bool v);
    void UpdateAddBallsButton();
    void TakeMainPath(const Build* build);

    Ref<Set> set_;
    TaskHandle restoreTask_;
    Connection initializedConnection_;
};

}  // namespace rollworks
