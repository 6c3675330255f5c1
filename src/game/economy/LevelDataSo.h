// The balance of one set (a "level" in the balance data): one BuildDataSo per build in build
// order, the price range for unlocking the set's builds, and the add-ball and merge prices that
// all builds of the set share.
#pragma once

#include <vector>

#include "engine/core/Reflect.h"
#include "game/economy/BuildDataSo.h"
#include "game/economy/MinWithMax.h"
#include "game/economy/StartAndIncrease.h"

namespace rollworks {

struct LevelDataSo {
    std::vector<BuildDataSo> setPieceBuilds;
    MinWithMax newBuild;
    StartAndIncrease addBalls;
    StartAndIncrease merge;

    void Reflect(Fields& f) {
        f("setPieceBuilds", setPieceBuilds);
        f("newBuild", newBuild);
        f("addBalls", addBalls);
        f("merge", merge);
    }
};

}  // namespace rollworks
