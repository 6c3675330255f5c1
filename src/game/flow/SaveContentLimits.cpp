/*
 * Walks the progression from sets to builds to piece counts, then adds the ball limits.
 */
#include "game/flow/SaveContentLimits.h"

#include "engine/core/Scene.h"
#include "game/balls/BallMergeManager.h"
#include "game/balls/BallSpawnManager.h"
#include "game/balls/BallType.h"
#include "game/track/Build.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"

namespace rollworks {

std::optional<SaveLimits> SaveContentLimits(const Scene& scene) {
    const LevelSetManager* progression = scene.FindFirst<LevelSetManager>(true);
    if (!progression) return std::nullopt;
    SaveLimits limits;
    for (const Set* set : progression->ItemsInOrder()) {
        // Added before the null check, so a missing set leaves an empty list and later sets keep
        // their index; a missing build likewise counts 0 pieces.
        std::vector<int>& pieces = limits.piecesPerBuild.emplace_back();
        if (!set) continue;
        for (const Build* build : set->ItemsInOrder()) pieces.push_back(build ? build->GetTotalPieceCount() : 0);
    }
    // Without a spawner or a merger, the matching limit keeps its default.
    if (const BallSpawnManager* spawner = scene.FindFirst<BallSpawnManager>(true))
        limits.ballsPerBuild = spawner->maxBallsAllowed;
    if (const BallMergeManager* merger = scene.FindFirst<BallMergeManager>(true))
        limits.ballsPerMerge = merger->ballsToMergeCount;
    limits.ballLevels = kBallTypeCount;
    return limits;
}

}  // namespace rollworks
