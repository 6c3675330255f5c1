/*
 * Holds one constant table per saved type and hands them out through SaveMembers. The writer
 * copies names, kinds and type details from a table into a type's first full record, then writes
 * the values in separate code that follows the same order. A change to a table therefore has to be
 * matched in that code and in the position enumerations of the header.
 */
#include "game/core/SaveSchema.h"

#include <array>

namespace rollworks {

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;

constexpr SaveMember Raw(const char* name, PrimitiveType p) {
    return {name, BinaryType::Primitive, p};
}
constexpr SaveMember Int(const char* name) {
    return Raw(name, PrimitiveType::Int32);
}
// The Int32 here only fills the field: the writer looks at the primitive for Primitive and
// PrimitiveArray alone. With arrayOf set it appends "[]" to the type's name.
constexpr SaveMember System(const char* name, SaveType type, bool arrayOf = false) {
    return {name, BinaryType::SystemClass, PrimitiveType::Int32, type, arrayOf};
}
// Differs from System in the bytes that follow: after the type name the writer adds the id of the
// game's library.
constexpr SaveMember Class(const char* name, SaveType type, bool arrayOf = false) {
    return {name, BinaryType::Class, PrimitiveType::Int32, type, arrayOf};
}
constexpr SaveMember Text(const char* name) {
    return {name, BinaryType::String};
}

constexpr SaveMember kSaveData[] = {System("saved_games", SaveType::SavedGames), Text("last_save")};
// Primitive values are stored bare, without a tag, so their widths follow from this list alone: 8
// bytes for the DateTime, 4 for an Int32 or Single, 1 for a Boolean. Swapping two entries of
// different width would shift everything read after them.
constexpr SaveMember kPlayerData[] = {
    Text("version"),
    Raw("last_save", PrimitiveType::DateTime),
    System("unique_ids", SaveType::UniqueIds),
    Raw("currentScore", PrimitiveType::Single),
    Int("currentSetIndex"),
    Int("currentBuildIndex"),
    System("buildCompletedOnSets", SaveType::IntList),
    System("buildPiecesIndexes", SaveType::IntListList),
    System("ballsInSetsList", SaveType::BallsInSetList),
    System("accumulatedGPSInBuildsList", SaveType::FloatList),
    Int("ballsCount"),
    Int("score"),
    Int("mergeCount"),
    Raw("tutoDone", PrimitiveType::Boolean),
    Raw("showUnboxing", PrimitiveType::Boolean),
    Raw("showUnboxingTutorial", PrimitiveType::Boolean),
};
// The list is a System member although its items are a game class; only its backing array is
// declared as Class.
constexpr SaveMember kBallsInSet[] = {System("ballsInBuildsList", SaveType::BallsInBuildList)};
constexpr SaveMember kBallsInBuild[] = {System("ballTypesInBuildDictionary", SaveType::BallCounts)};
constexpr SaveMember kBallType[] = {Int("value__")};

// A map member list has its pairs last: a map that never held an entry is written without them.
constexpr SaveMember kSavedGames[] = {Int("Version"), System("Comparer", SaveType::StringComparer), Int("HashSize"),
                                      System("KeyValuePairs", SaveType::SavedGamesPair, true)};
constexpr SaveMember kUniqueIds[] = {Int("Version"), System("Comparer", SaveType::StringComparer), Int("HashSize"),
                                     System("KeyValuePairs", SaveType::UniqueIdsPair, true)};
// The comparer named here has to agree with the one the writer passes when it writes the map.
constexpr SaveMember kBallCounts[] = {Int("Version"), System("Comparer", SaveType::BallTypeComparer), Int("HashSize"),
                                      System("KeyValuePairs", SaveType::BallCountsPair, true)};
constexpr SaveMember kSavedGamesPair[] = {Text("key"), Class("value", SaveType::PlayerData)};
constexpr SaveMember kUniqueIdsPair[] = {Text("key"), Int("value")};
constexpr SaveMember kBallCountsPair[] = {Class("key", SaveType::BallType), Int("value")};

// The kind of _items also decides how the shared empty array is written: a primitive array here,
// an object array for the lists of objects below.
constexpr SaveMember kIntList[] = {
    {"_items", BinaryType::PrimitiveArray, PrimitiveType::Int32}, Int("_size"), Int("_version")};
constexpr SaveMember kFloatList[] = {
    {"_items", BinaryType::PrimitiveArray, PrimitiveType::Single}, Int("_size"), Int("_version")};
constexpr SaveMember kIntListList[] = {System("_items", SaveType::IntList, true), Int("_size"), Int("_version")};
constexpr SaveMember kBallsInSetList[] = {Class("_items", SaveType::BallsInSet, true), Int("_size"), Int("_version")};
constexpr SaveMember kBallsInBuildList[] = {Class("_items", SaveType::BallsInBuild, true), Int("_size"),
                                            Int("_version")};

// The writer takes at most kMaxSaveMembers entries by default, so a 17th member here would be cut
// off silently without this check.
static_assert(std::size(kPlayerData) == kMaxSaveMembers);

}  // namespace

// The span points at constants with static storage, so callers may keep it.
std::span<const SaveMember> SaveMembers(SaveType type) {
    switch (type) {
        case SaveType::SaveData:
            return kSaveData;
        case SaveType::PlayerData:
            return kPlayerData;
        case SaveType::BallsInSet:
            return kBallsInSet;
        case SaveType::BallsInBuild:
            return kBallsInBuild;
        case SaveType::BallType:
            return kBallType;
        case SaveType::SavedGames:
            return kSavedGames;
        case SaveType::SavedGamesPair:
            return kSavedGamesPair;
        case SaveType::UniqueIds:
            return kUniqueIds;
        case SaveType::UniqueIdsPair:
            return kUniqueIdsPair;
        case SaveType::BallCounts:
            return kBallCounts;
        case SaveType::BallCountsPair:
            return kBallCountsPair;
        case SaveType::IntList:
            return kIntList;
        case SaveType::IntListList:
            return kIntListList;
        case SaveType::BallsInSetList:
            return kBallsInSetList;
        case SaveType::BallsInBuildList:
            return kBallsInBuildList;
        case SaveType::FloatList:
            return kFloatList;
        // No default label, so a compiler can warn when a new type has no case.
        case SaveType::StringComparer:
        case SaveType::BallTypeComparer:
        case SaveType::Unknown:
            break;
    }
    return {};
}

}  // namespace rollworks
