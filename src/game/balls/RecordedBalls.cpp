/*
 * Counts the live balls by level as if a running merge had finished: the merging balls are skipped
 * and its result is added.
 */
#include "game/balls/RecordedBalls.h"

#include <algorithm>
#include <optional>

#include "game/balls/Ball.h"
#include "game/balls/MergeAnimate.h"

namespace rollworks {

std::map<BallType, int> RecordedBallCounts(const std::vector<Ref<Ball>>& live, const MergeAnimate* merge) {
    const std::vector<Ref<Ball>>* merging = merge ? &merge->ballsToMergeList : nullptr;
    std::map<BallType, int> counts;
    for (const Ref<Ball>& ball : live)
        if (ball && !(merging && std::find(merging->begin(), merging->end(), ball) != merging->end()))
            ++counts[ball->GetBallType()];
    // With three level-1 balls merging, this adds one level-2 ball and no level-1.
    if (const std::optional<BallType> result = merge ? merge->MergeResult() : std::nullopt) ++counts[*result];
    return counts;
}

}  // namespace rollworks
