/*
 * Builds an ordered JSON tree from a save by walking the member tables of the game's classes.
 * ShownObject hands each member's value to the Shown overload for its C++ type, and the overloads
 * for saved games and for lists of objects call ShownObject again, so the recursion follows the
 * nesting of the data. A null pointer shows as null, while an empty container shows as {} or [].
 */
#include "game/core/SaveJson.h"

#include <string>
#include <variant>

#include "game/core/SaveSchema.h"

#include "engine/core/NumberText.h"

namespace rollworks {

namespace {

using Json = nlohmann::ordered_json;

// The shortest decimal that reads back as the same float, so that 12345.678f prints as 12345.678.
Json Float(float v) {
    // Widening the float directly would show its rounding error: 0.1f would print as
    // 0.10000000149011612. Going through the text gives the double nearest to 0.1.
    return std::stod(ShortestFloatText(v));
}

Json Floats(const std::vector<float>& values) {
    Json out = Json::array();
    for (float v : values) out.push_back(Float(v));
    return out;
}

template <GameSavedClass Owner>
Json ShownObject(const Owner& object);

// One saved member, by its type.
Json Shown(const std::string& text) {
    return text;
}
Json Shown(const SavedGameMap& games) {
    Json out = Json::object();
    for (const auto& [name, player] : games) out[name] = player ? ShownObject(*player) : Json();
    return out;
}
Json Shown(const nrbf::DateTime& time) {
    // The JSON library takes a braced list as an object when every element is a pair that starts
    // with a string; otherwise this would be an array.
    return {{"ticks", time.ticks}, {"kind", nrbf::KindName(time.kind)}, {"text", time.ToText()}};
}
Json Shown(const std::shared_ptr<UniqueIdMap>& ids) {
    if (!ids) return nullptr;
    Json out = Json::object();
    for (const auto& [id, value] : *ids) out[id] = value;
    return out;
}
Json Shown(float value) {
    return Float(value);
}
Json Shown(std::int32_t value) {
    return value;
}
// Without this overload a bool would be promoted to the integer one and show as 1 instead of true.
Json Shown(bool value) {
    return value;
}
Json Shown(const std::vector<std::int32_t>& list) {
    return list;
}
Json Shown(const std::vector<std::vector<std::int32_t>>& lists) {
    return lists;
}
template <GameSavedClass T>
Json Shown(const std::vector<T>& objects) {
    Json out = Json::array();
    for (const T& object : objects) out.push_back(ShownObject(object));
    return out;
}
Json Shown(const std::shared_ptr<std::vector<float>>& list) {
    return list ? Floats(*list) : Json();
}
Json Shown(const std::shared_ptr<BallCountMap>& counts) {
    if (!counts) return nullptr;
    Json out = Json::object();
    // Object keys must be text, hence the name; if two types shared a name, the later count would
    // replace the earlier.
    for (const auto& [type, count] : *counts) out[std::string(BallTypeName(type))] = count;
    return out;
}

// An object of one of the game's classes: its members by their names in the file, as its table gives them.
template <GameSavedClass Owner>
Json ShownObject(const Owner& object) {
    Json j = Json::object();
    // The visit compiles only if every type the member variant can hold has a Shown overload. One
    // for a built-in or std type must be declared above this template, or name lookup will not
    // find it. Keys keep the order of insertion, so the table's order is the output's order.
    for (const auto& member : SavedClass<Owner>::Members())
        std::visit([&](auto field) { j[member.wire.name] = Shown(object.*field); }, member.field);
    return j;
}

}  // namespace

Json PlayerToJson(const PlayerData& p) {
    return ShownObject(p);
}

Json SaveToJson(const SaveData& data) {
    return ShownObject(data);
}

}  // namespace rollworks
