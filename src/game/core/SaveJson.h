// A save's content as JSON: every member in the order the file stores it, maps as objects in their order.
#pragma once

#include <nlohmann/json.hpp>

#include "game/core/SaveData.h"

namespace rollworks {

nlohmann::ordered_json SaveToJson(const SaveData& data);
nlohmann::ordered_json PlayerToJson(const PlayerData& player);

}  // namespace rollworks
