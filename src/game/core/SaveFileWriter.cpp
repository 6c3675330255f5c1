// Builds the object graph of a save exactly as the run time would hold it, then lays it out.
#include <map>

#include "game/core/CollectionLayout.h"
#include "game/core/SaveFileFormat.h"
#include "nrbf/Writer.h"

namespace rollworks {

namespace {

using nrbf::ArrayObject;
using nrbf::ArrayPtr;
using nrbf::ClassObject;
using nrbf::ClassPtr;
using nrbf::Member;
using nrbf::Primitive;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::Value;

class SaveGraphBuilder {
public:
    explicit SaveGraphBuilder(const std::string& library) : lib_(library), n_(SaveTypeNames::For(library)) {}

    ClassPtr Build(const SaveData& d) {
        std::vector<std::pair<Value, Value>> pairs;
        for (const auto& [name, player] : d.saved_games) {
            pairs.emplace_back(name, player ? Value{Player(*player)} : Value{});
        }
        return Object(n_.saveData, lib_,
                      {{"saved_games", TypeInfo::System(n_.savedGames),
                        Map(n_.savedGames, n_.savedGamesPair, n_.stringComparer, stringComparer_, TypeInfo::String(),
                            TypeInfo::Class(n_.playerData, lib_), std::move(pairs))},
                       {"last_save", TypeInfo::String(), d.last_save}});
    }

private:
    static ClassPtr Object(const std::string& name, const std::string& library, std::vector<Member> members) {
        return std::make_shared<ClassObject>(ClassObject{name, library, false, std::move(members)});
    }

    static TypeInfo Int32() { return TypeInfo::Of(PrimitiveType::Int32); }
    static TypeInfo Bool() { return TypeInfo::Of(PrimitiveType::Boolean); }

    ClassPtr Player(const PlayerData& p) {
        Value uniqueIds;
        if (p.unique_ids) {
            std::vector<std::pair<Value, Value>> pairs;
            for (const auto& [id, value] : *p.unique_ids) pairs.emplace_back(id, Primitive::Int32(value));
            uniqueIds = Map(n_.uniqueIds, n_.uniqueIdsPair, n_.stringComparer, stringComparer_, TypeInfo::String(),
                            Int32(), std::move(pairs));
        }
        std::vector<Value> completed, pieces, sets, gains;
        for (std::int32_t v : p.buildCompletedOnSets) completed.push_back(Primitive::Int32(v));
        for (const auto& list : p.buildPiecesIndexes) pieces.push_back(IntList(list));
        for (const BallsInSet& set : p.ballsInSetsList) sets.push_back(Set(set));
        Value gainList;
        if (p.accumulatedGPSInBuildsList) {
            for (float v : *p.accumulatedGPSInBuildsList) gains.push_back(Primitive::Single(v));
            gainList = List(n_.floatList, TypeInfo::ArrayOf(PrimitiveType::Single), TypeInfo::Of(PrimitiveType::Single),
                            std::move(gains));
        }
        return Object(n_.playerData, lib_,
                      {{"version", TypeInfo::String(), p.version},
                       {"last_save", TypeInfo::Of(PrimitiveType::DateTime), Primitive::Date(p.last_save)},
                       {"unique_ids", TypeInfo::System(n_.uniqueIds), std::move(uniqueIds)},
                       {"currentScore", TypeInfo::Of(PrimitiveType::Single), Primitive::Single(p.currentScore)},
                       {"currentSetIndex", Int32(), Primitive::Int32(p.currentSetIndex)},
                       {"currentBuildIndex", Int32(), Primitive::Int32(p.currentBuildIndex)},
                       {"buildCompletedOnSets", TypeInfo::System(n_.intList),
                        List(n_.intList, TypeInfo::ArrayOf(PrimitiveType::Int32), Int32(), std::move(completed))},
                       {"buildPiecesIndexes", TypeInfo::System(n_.intListList),
                        List(n_.intListList, TypeInfo::System(n_.intList + "[]"), TypeInfo::System(n_.intList),
                             std::move(pieces))},
                       {"ballsInSetsList", TypeInfo::System(n_.ballsInSetList),
                        List(n_.ballsInSetList, TypeInfo::Class(n_.ballsInSet + "[]", lib_),
                             TypeInfo::Class(n_.ballsInSet, lib_), std::move(sets))},
                       {"accumulatedGPSInBuildsList", TypeInfo::System(n_.floatList), std::move(gainList)},
                       {"ballsCount", Int32(), Primitive::Int32(p.ballsCount)},
                       {"score", Int32(), Primitive::Int32(p.score)},
                       {"mergeCount", Int32(), Primitive::Int32(p.mergeCount)},
                       {"tutoDone", Bool(), Primitive::Bool(p.tutoDone)},
                       {"showUnboxing", Bool(), Primitive::Bool(p.showUnboxing)},
                       {"showUnboxingTutorial", Bool(), Primitive::Bool(p.showUnboxingTutorial)}});
    }

    Value IntList(const std::vector<std::int32_t>& values) {
        std::vector<Value> items;
        for (std::int32_t v : values) items.push_back(Primitive::Int32(v));
        return List(n_.intList, TypeInfo::ArrayOf(PrimitiveType::Int32), Int32(), std::move(items));
    }

    Value Set(const BallsInSet& set) {
        std::vector<Value> builds;
        for (const BallsInBuild& build : set.ballsInBuildsList) builds.push_back(Build(build));
        return Object(n_.ballsInSet, lib_,
                      {{"ballsInBuildsList", TypeInfo::System(n_.ballsInBuildList),
                        List(n_.ballsInBuildList, TypeInfo::Class(n_.ballsInBuild + "[]", lib_),
                             TypeInfo::Class(n_.ballsInBuild, lib_), std::move(builds))}});
    }

    Value Build(const BallsInBuild& build) {
        Value counts;
        if (build.ballTypesInBuildDictionary) {
            std::vector<std::pair<Value, Value>> pairs;
            for (const auto& [type, count] : *build.ballTypesInBuildDictionary) {
                // An enum is a struct with one member holding its underlying integer.
                pairs.emplace_back(std::make_shared<ClassObject>(ClassObject{
                                       n_.ballType,
                                       lib_,
                                       true,
                                       {{"value__", Int32(), Primitive::Int32(static_cast<std::int32_t>(type))}}}),
                                   Primitive::Int32(count));
            }
            counts = Map(n_.ballCounts, n_.ballCountsPair, n_.ballTypeComparer, ballTypeComparer_,
                         TypeInfo::Class(n_.ballType, lib_), Int32(), std::move(pairs));
        }
        return Object(n_.ballsInBuild, lib_,
                      {{"ballTypesInBuildDictionary", TypeInfo::System(n_.ballCounts), std::move(counts)}});
    }

    // A list object: its backing array has the spare capacity that appending leaves; every empty list of one
    // element type shares a single empty array, as in the run time.
    Value List(const std::string& listName, const TypeInfo& itemsMember, const TypeInfo& itemType,
               std::vector<Value> items) {
        const std::size_t size = items.size();
        ArrayPtr& array = emptyArrays_[listName];
        ArrayPtr backing = array;
        if (size > 0 || !array) {
            backing = std::make_shared<ArrayObject>(ArrayObject{itemType, std::move(items)});
            const Value padding =
                itemType.kind == nrbf::BinaryType::Primitive ? Value{Primitive{itemType.primitive, 0}} : Value{};
            backing->items.resize(ListCapacity(size), padding);
            if (size == 0) array = backing;
        }
        const auto count = static_cast<std::int32_t>(size);
        return Object(listName, {},
                      {{"_items", itemsMember, backing},
                       {"_size", Int32(), Primitive::Int32(count)},
                       {"_version", Int32(), Primitive::Int32(count)}});
    }

    // A map object; one comparer object per key type is shared by all maps, as in the run time. A map that never
    // held an entry has no pairs member at all.
    Value Map(const std::string& mapName, const std::string& pairName, const std::string& comparerName,
              ClassPtr& comparer, const TypeInfo& keyType, const TypeInfo& valueType,
              std::vector<std::pair<Value, Value>> pairs) {
        if (!comparer) comparer = Object(comparerName, {}, {});
        const auto count = static_cast<std::int32_t>(pairs.size());
        std::vector<Member> members = {{"Version", Int32(), Primitive::Int32(count)},
                                       {"Comparer", TypeInfo::System(comparerName), comparer},
                                       {"HashSize", Int32(), Primitive::Int32(MapHashSize(pairs.size()))}};
        if (count > 0) {
            auto array = std::make_shared<ArrayObject>(ArrayObject{TypeInfo::System(pairName), {}});
            for (auto& [key, value] : pairs) {
                array->items.push_back(std::make_shared<ClassObject>(ClassObject{
                    pairName, {}, true, {{"key", keyType, std::move(key)}, {"value", valueType, std::move(value)}}}));
            }
            members.push_back({"KeyValuePairs", TypeInfo::System(pairName + "[]"), std::move(array)});
        }
        return Object(mapName, {}, std::move(members));
    }

    const std::string& lib_;
    SaveTypeNames n_;
    ClassPtr stringComparer_;
    ClassPtr ballTypeComparer_;
    std::map<std::string, ArrayPtr> emptyArrays_;
};

}  // namespace

std::vector<std::uint8_t> EncodeSave(const SaveData& data, const std::string& library) {
    return nrbf::Write(SaveGraphBuilder(library).Build(data));
}

}  // namespace rollworks
