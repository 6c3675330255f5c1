#include "game/core/SaveJson.h"

#include <string>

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

}  // namespace

Json PlayerToJson(const PlayerData& p) {
    Json j;
    j["version"] = p.version;
    j["last_save"] = {
        {"ticks", p.last_save.ticks}, {"kind", nrbf::KindName(p.last_save.kind)}, {"text", p.last_save.ToText()}};
    if (p.unique_ids) {
        j["unique_ids"] = Json::object();
        for (const auto& [id, value] : *p.unique_ids) j["unique_ids"][id] = value;
    } else {
        j["unique_ids"] = nullptr;
    }
    j["currentScore"] = Float(p.currentScore);
    j["currentSetIndex"] = p.currentSetIndex;
    j["currentBuildIndex"] = p.currentBuildIndex;
    j["buildCompletedOnSets"] = p.buildCompletedOnSets;
    j["buildPiecesIndexes"] = p.buildPiecesIndexes;
    Json sets = Json::array();
    for (const BallsInSet& set : p.ballsInSetsList) {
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
        sets.push_back({{"ballsInBuildsList", builds}});
    }
    j["ballsInSetsList"] = sets;
    j["accumulatedGPSInBuildsList"] = p.accumulatedGPSInBuildsList ? Floats(*p.accumulatedGPSInBuildsList) : Json();
    j["ballsCount"] = p.ballsCount;
    j["score"] = p.score;
    j["mergeCount"] = p.mergeCount;
    j["tutoDone"] = p.tutoDone;
    j["showUnboxing"] = p.showUnboxing;
    j["showUnboxingTutorial"] = p.showUnboxingTutorial;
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
