// The container of every named save, as one file holds it.
#pragma once

#include <memory>
#include <string>

#include "game/core/OrderedMap.h"
#include "game/core/PlayerData.h"

namespace rollworks {

// Every named save's record; null for a name whose record is missing.
using SavedGameMap = OrderedMap<std::string, std::shared_ptr<PlayerData>>;

struct SaveData {
    SavedGameMap saved_games;
    std::string last_save;  // the name written last
};

}  // namespace rollworks
