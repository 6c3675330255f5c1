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
    return std::stod(ShortestFloatText(v));
}

Json Floats(const std::vector<float>& values) {
    Json out = Json::array();
    for (float v : values) out.push_back(Float(v));
    return out;
}

// One saved member of the player's record, by its type.
Json Shown(const std::string& text) {
    return text;
}
Json Shown(const nrbf::DateTime& time) {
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
Json Shown(bool value) {
    return value;
}
Json Shown(const std::vector<std::int32_t>& list) {
    return list;
}
Json Shown(const std::vector<std::vector<std::int32_t>>& lists) {
    return lists;
}
Json Shown(const std::vector<BallsInSet>& sets) {
    Json out = Json::array();
    for (const BallsInSet& set : sets) {
        Json builds = Json::array();
        for (const BallsInBuild& build : set.ballsInBuildsList) {
            Json counts = nullptr;
            if (build.ballTypesInBuildDictionary) {
                counts = Json::object();
                for (const auto& [type, count] : *build.ballTypesInBuildDictionary) {
                    counts[std::string(BallTypeName(type))] = count;
                }
            }
            builds.push_back({{"ballTypesInBuildDictionary", counts}});
        }
        out.push_back({{"ballsInBuildsList", builds}});
    }
    return out;
}
Json Shown(const std::shared_ptr<std::vector<float>>& list) {
    return list ? Floats(*list) : Json();
}

}  // namespace

Json PlayerToJson(const PlayerData& p) {
    Json j;
    for (const PlayerMember& member : PlayerMembers())
        std::visit([&](auto field) { j[member.wire.name] = Shown(p.*field); }, member.field);
    return j;
}

Json SaveToJson(const SaveData& data) {
    Json j;
    j["saved_games"] = Json::object();
    for (const auto& [name, player] : data.saved_games) {
        j["saved_games"][name] = player ? PlayerToJson(*player) : Json();
    }
    j["last_save"] = data.last_save;
    return j;
}

}  // namespace rollworks
