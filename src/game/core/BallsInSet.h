// The balls of every build of one set, by build index.
#pragma once

#include <vector>

#include "game/core/BallsInBuild.h"

namespace rollworks {

struct BallsInSet {
    std::vector<BallsInBuild> ballsInBuildsList;
};

}  // namespace rollworks
