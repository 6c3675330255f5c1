/*
 * Registers nodes by their text identity in a process-wide map and reads or writes one integer per
 * identity through the current player record. The map lives from creation hook to destroy hook,
 * while the integers belong to the record and do not depend on the map.
 */
#include "game/core/UniqueID.h"

#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "game/core/SaveAndLoadManager.h"

namespace rollworks {

void UniqueID::OnCreate() {
    if (!unique_id.empty()) dict_id[unique_id] = Ref<UniqueID>(this);
}

void UniqueID::OnDestroy() {
    dict_id.erase(unique_id);
}

void UniqueID::Reflect(Fields& f) {
    f("unique_id", unique_id);
}

void UniqueID::SetValue(int value) {
    if (auto record = PlayerData::Get()) record->SetUniqueID(unique_id, value);
}

// 0 also stands for a missing record; HasValue tells a stored value from none.
int UniqueID::GetValue() const {
    auto record = PlayerData::Get();
    return record ? record->GetUniqueID(unique_id) : 0;
}

bool UniqueID::HasValue() const {
    auto record = PlayerData::Get();
    return record && record->HasUniqueID(unique_id);
}

bool UniqueID::HasID(const std::string& id) {
    return dict_id.contains(id);
}

Node* UniqueID::GetByID(const std::string& id) {
    const auto it = dict_id.find(id);
    // The reference is tested too, since an entry may no longer point to a live component.
    return it != dict_id.end() && it->second ? &it->second->node() : nullptr;
}

std::string UniqueID::GenerateUniqueID() {
    static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const int length = Random::Range(11, 17);
    std::string id;
    // The upper bound is exclusive: 0 to 61 covers the 62 characters.
    for (int i = 0; i < length; ++i) id += kAlphabet[static_cast<std::size_t>(Random::Range(0, 62))];
    return id;
}

}  // namespace rollworks
