// What a build's save record holds for its live balls: their counts by level, where a running
// animated merge counts as done (its balls gone, the ball it makes there), as it was paid for and
// counted when it began. The merge manager writes this; checks of the record compare with it.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "game/balls/BallType.h"

namespace rollworks {

class Ball;
class MergeAnimate;

// `merge` may be null (no animated merges).
std::map<BallType, int> RecordedBallCounts(const std::vector<Ref<Ball>>& live, const MergeAnimate* merge);

}  // namespace rollworks
