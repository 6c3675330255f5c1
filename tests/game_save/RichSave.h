// A save that exercises every member with values away from the defaults: five sets of up to ten builds.
#pragma once

#include <limits>

#include "game/core/SaveData.h"

namespace rollworks::testing {

// Builds one save named "player" whose lists grow with the two arguments. Each set adds one entry
// to the completed sets, the piece indexes and the ball counts, while the gains of all builds go
// into one flat list. Both arguments must be at least 1, because the last build of the last set is
// edited after the loops.
inline SaveData RichSave(int sets = 5, int buildsPerSet = 10) {
    auto p = std::make_shared<PlayerData>();
    p->last_save = {639'336'114'000'000'000, nrbf::DateTimeKind::Local};
    p->unique_ids->Insert("gate \xC3\xA9t\xC3\xA9", std::numeric_limits<std::int32_t>::min());
    p->unique_ids->Insert("Ab3xY9kLmQ2zz", 12);
    p->currentScore = 1.0e30f;
    p->currentSetIndex = sets - 1;
    p->currentBuildIndex = buildsPerSet - 1;
    for (int s = 0; s < sets; ++s) {
        p->buildCompletedOnSets.push_back(s);
        p->buildPiecesIndexes.emplace_back();
        BallsInSet set;
        for (int b = 0; b < buildsPerSet; ++b) {
            p->buildPiecesIndexes.back().push_back(b * 3);
            BallsInBuild build;
            // Levels run down from 9 in steps of 1, 2 or 3: b = 1 stores 9, 7, 5, 3, 1 and b = 2
            // stores 9, 6, 3, 0.
            for (int level = 9; level >= 0; level -= 1 + b % 3) {
                (*build.ballTypesInBuildDictionary)[static_cast<BallType>(level)] = level * 11 + s;
            }
            set.ballsInBuildsList.push_back(build);
            p->accumulatedGPSInBuildsList->push_back(0.1f * static_cast<float>(s * buildsPerSet + b));
        }
        p->ballsInSetsList.push_back(set);
    }
    p->ballsInSetsList.back().ballsInBuildsList.back().ballTypesInBuildDictionary->Erase(BallType::Lvl10);
    p->ballsCount = std::numeric_limits<std::int32_t>::max();
    p->score = -1;
    p->mergeCount = 77;
    p->tutoDone = true;
    p->showUnboxing = false;
    p->showUnboxingTutorial = false;
    SaveData d;
    d.saved_games.Insert("player", p);
    d.last_save = "player";
    return d;
}

}  // namespace rollworks::testing
