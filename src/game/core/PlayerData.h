// The record of one save: everything the player has achieved. The static side keeps the record in use for the
// whole process, so it survives scene reloads.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/BallsInSet.h"
#include "game/core/LocalClock.h"
#include "game/core/OrderedMap.h"
#include "nrbf/DateTime.h"

namespace rollworks {

using UniqueIdMap = OrderedMap<std::string, std::int32_t>;

class PlayerData {
public:
    static constexpr const char* VERSION = "0.01";

    // The record in use; none before the first load.
    static inline std::shared_ptr<PlayerData> player_data;
    // The last_save of the record as read from the file in this run, before any save of the
    // run stamped it anew: the moment the game was left. Taken (and cleared) by whoever pays
    // for the time away.
    static inline std::optional<nrbf::DateTime> last_save_read;

    // If no record is in use: the save named by the last write (or `name`), or a new record; then FixData.
    static void Load();
    static void Load(const std::string& name);
    // Writes the record in use under the last save's name ("player" when there is none), or under `name`.
    static void Save();
    static void Save(const std::string& name);
    // A new record with the defaults becomes the one in use; nothing is written.
    static void NewGame();
    static void Unload();
    static bool IsLoaded();
    static std::shared_ptr<PlayerData> Get();

    // Stamps the version and the time, then writes the record in use under `name`.
    void SaveGame(const std::string& name);
    // A record written before unique_ids existed gets an empty map.
    void FixData();

    // Adds `id` -> `val` unless `id` is empty or already has a value.
    void SetUniqueID(const std::string& id, std::int32_t val);
    void RemoveUniqueID(const std::string& id);
    std::int32_t GetUniqueID(const std::string& id) const;  // 0 when absent
    bool HasUniqueID(const std::string& id) const;

    std::string version = VERSION;
    nrbf::DateTime last_save = LocalNow();
    std::shared_ptr<UniqueIdMap> unique_ids = std::make_shared<UniqueIdMap>();  // null only before FixData
    float currentScore = 0;
    std::int32_t currentSetIndex = 0;
    std::int32_t currentBuildIndex = 0;
    std::vector<std::int32_t> buildCompletedOnSets;
    std::vector<std::vector<std::int32_t>> buildPiecesIndexes;
    std::vector<BallsInSet> ballsInSetsList;
    // Shared so that the save layer can hand the stored list itself to the gain accumulator.
    std::shared_ptr<std::vector<float>> accumulatedGPSInBuildsList = std::make_shared<std::vector<float>>();
    std::int32_t ballsCount = 1;
    std::int32_t score = 200;
    std::int32_t mergeCount = 0;
    bool tutoDone = false;
    bool showUnboxing = true;
    bool showUnboxingTutorial = true;
};

}  // namespace rollworks
