// What the game's content lets a saved record hold: the sets with their builds and pieces, and the ball limits.
#pragma once

#include <vector>

namespace rollworks {

struct SaveLimits {
    // Per set, per build of that set: the build's piece count.
    std::vector<std::vector<int>> piecesPerBuild;
    // Live balls at which a build sells no more balls.
    int ballsPerBuild = 0;
    // Balls that one merge turns into one of the next level.
    int ballsPerMerge = 2;
    // Ball levels from the first to the last.
    int ballLevels = 10;
};

}  // namespace rollworks
