/*
 * Holds one save record for the whole process and moves it between the game and the save layer.
 * Loading fills the shared pointer only while it is empty, from a save or with a new record, and
 * then makes sure the id map exists. Saving stamps the record before handing it on. Unloading
 * empties the pointer, after which a load reads a save again.
 */
#include "game/core/PlayerData.h"

#include "game/core/SaveSystem.h"

namespace rollworks {

void PlayerData::Load() {
    Load(SaveSystem::GetLastSave());
}

void PlayerData::Load(const std::string& name) {
    // With a record in use `name` is ignored, so a second load cannot replace progress in memory
    // with an older save.
    if (!player_data) {
        player_data = SaveSystem::Load(name);
        last_save_read.reset();
        if (player_data) last_save_read = player_data->last_save;
        if (!player_data) player_data = std::make_shared<PlayerData>();
    }
    player_data->FixData();
}

void PlayerData::Save() {
    std::string name = SaveSystem::GetLastSave();
    if (name.empty()) name = "player";
    Save(name);
}

void PlayerData::Save(const std::string& name) {
    if (player_data) player_data->SaveGame(name);
}

void PlayerData::NewGame() {
    player_data = std::make_shared<PlayerData>();
    last_save_read.reset();
}

void PlayerData::Unload() {
    player_data.reset();
    last_save_read.reset();
    SaveSystem::Unload();
}

bool PlayerData::IsLoaded() {
    return player_data != nullptr;
}

std::shared_ptr<PlayerData> PlayerData::Get() {
    return player_data;
}

void PlayerData::SaveGame(const std::string& name) {
    version = VERSION;
    last_save = LocalNow();
    // What is written is the record in use; in every call the game makes, that is this record.
    SaveSystem::Save(name, player_data);
}

void PlayerData::FixData() {
    if (!unique_ids) unique_ids = std::make_shared<UniqueIdMap>();
}

// Insert refuses a key it already holds, so changing a stored value takes a RemoveUniqueID first.
void PlayerData::SetUniqueID(const std::string& id, std::int32_t val) {
    if (id.empty()) return;
    FixData();
    unique_ids->Insert(id, val);
}

void PlayerData::RemoveUniqueID(const std::string& id) {
    if (unique_ids) unique_ids->Erase(id);
}

// A stored 0 looks the same as an absent id; HasUniqueID tells them apart.
std::int32_t PlayerData::GetUniqueID(const std::string& id) const {
    const std::int32_t* v = unique_ids ? unique_ids->Find(id) : nullptr;
    return v ? *v : 0;
}

bool PlayerData::HasUniqueID(const std::string& id) const {
    return unique_ids && unique_ids->Contains(id);
}

}  // namespace rollworks
