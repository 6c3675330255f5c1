// The balls one build holds: a count per level. Every build starts with one level-1 ball.
#pragma once

#include <cstdint>
#include <memory>

#include "game/balls/BallType.h"
#include "game/core/OrderedMap.h"

namespace rollworks {

using BallCountMap = OrderedMap<BallType, std::int32_t>;

struct BallsInBuild {
    // Shared so that the save layer can hand the stored map itself to the ball spawner.
    std::shared_ptr<BallCountMap> ballTypesInBuildDictionary =
        std::make_shared<BallCountMap>(BallCountMap{{BallType::Lvl1, 1}});
};

}  // namespace rollworks
