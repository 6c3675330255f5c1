// The balance of every set, indexed by set index.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Reflect.h"
#include "game/economy/LevelDataSo.h"
#include "game/economy/TweakedValues.h"

namespace rollworks {

// Keeps the sets' balance in one vector, moved in by the constructor or filled through Reflect,
// and read through a const reference.
class LevelTweaks : public TweakedValues {
public:
    LevelTweaks() = default;
    explicit LevelTweaks(std::vector<LevelDataSo> levels) : levelInGame(std::move(levels)) {}

    // The reference is valid only while this object lives.
    const std::vector<LevelDataSo>& LevelInGame() const { return levelInGame; }

    void Reflect(Fields& f) { f("LevelInGame", levelInGame); }

private:
    std::vector<LevelDataSo> levelInGame;
};

}  // namespace rollworks
