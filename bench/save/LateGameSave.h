// A well-advanced save: `sets` sets of 10 builds, each build with up to 5 ball levels, every
// build's pieces and left-build income stored, the tutorial done.
#pragma once

#include <memory>

#include "game/core/SaveData.h"

namespace rollworks {

inline SaveData LateGameSave(int sets = 5) {
    auto p = std::make_shared<PlayerData>();
    p->unique_ids->Insert("tutorialGate", 1);
    p->currentScore = 4.5e6f;
    p->currentSetIndex = sets - 1;
    p->currentBuildIndex = 9;
    for (int s = 0; s < sets; ++s) {
        p->buildCompletedOnSets.push_back(9);
        p->buildPiecesIndexes.emplace_back();
        BallsInSet set;
        for (int b = 0; b < 10; ++b) {
            p->buildPiecesIndexes.back().push_back(20 + b);
            BallsInBuild build;
            for (int level = 1; level < 1 + (s + b) % 6; ++level) {
                (*build.ballTypesInBuildDictionary)[static_cast<BallType>(level)] = 2 + level;
            }
            set.ballsInBuildsList.push_back(build);
            p->accumulatedGPSInBuildsList->push_back(12.5f * static_cast<float>(s * 10 + b));
        }
        p->ballsInSetsList.push_back(set);
    }
    p->ballsCount = 38;
    p->mergeCount = 21;
    p->tutoDone = true;
    p->showUnboxing = false;
    SaveData d;
    d.saved_games.Insert("player", p);
    d.last_save = "player";
    return d;
}

}  // namespace rollworks
