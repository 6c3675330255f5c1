/*
 * Holds constant tables that describe, for each saved type, its members' names, order and kinds in
 * the file. The player's table is the source for two views: PlayerMembers pairs each file entry
 * with a pointer to the C++ member, and SaveMembers gives the file entries alone, copied from it
 * at compile time. The other types have hand-written tables, whose order must agree with the
 * position enumerations in the header. Both functions return spans over static storage, so callers
 * may keep them.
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
// For types of the run time's own library, such as its lists and maps; Class below is for the
// game's own types. Int32 here only fills the `primitive` slot, which has no meaning for this kind
// but must be given to reach `type` and `arrayOf` by position.
constexpr SaveMember System(const char* name, SaveType type, bool arrayOf = false) {
    return {name, BinaryType::SystemClass, PrimitiveType::Int32, type, arrayOf};
}
constexpr SaveMember Class(const char* name, SaveType type, bool arrayOf = false) {
    return {name, BinaryType::Class, PrimitiveType::Int32, type, arrayOf};
}
constexpr SaveMember Text(const char* name) {
    return {name, BinaryType::String};
}

// The kind in the file of each C++ type a saved member of the player's record may have.
constexpr SaveMember WireOf(const char* name, std::string PlayerData::*) {
    return Text(name);
}
// Only the type of the member pointer selects the overload; its value is unused. A member whose
// type has no overload here stops the build instead of getting a wrong kind.
constexpr SaveMember WireOf(const char* name, nrbf::DateTime PlayerData::*) {
    return Raw(name, PrimitiveType::DateTime);
}
// The kind describes the map itself, not the pointer around it: whether the pointer is null is a
// matter of the value and does not change the table.
constexpr SaveMember WireOf(const char* name, std::shared_ptr<UniqueIdMap> PlayerData::*) {
    return System(name, SaveType::UniqueIds);
}
constexpr SaveMember WireOf(const char* name, float PlayerData::*) {
    return Raw(name, PrimitiveType::Single);
}
constexpr SaveMember WireOf(const char* name, std::int32_t PlayerData::*) {
    return Int(name);
}
constexpr SaveMember WireOf(const char* name, bool PlayerData::*) {
    return Raw(name, PrimitiveType::Boolean);
}
constexpr SaveMember WireOf(const char* name, std::vector<std::int32_t> PlayerData::*) {
    return System(name, SaveType::IntList);
}
constexpr SaveMember WireOf(const char* name, std::vector<std::vector<std::int32_t>> PlayerData::*) {
    return System(name, SaveType::IntListList);
}
constexpr SaveMember WireOf(const char* name, std::vector<BallsInSet> PlayerData::*) {
    return System(name, SaveType::BallsInSetList);
}
constexpr SaveMember WireOf(const char* name, std::shared_ptr<std::vector<float>> PlayerData::*) {
    return System(name, SaveType::FloatList);
}

// T is deduced from the member pointer and settles both halves of the entry: the WireOf overload
// and the alternative of the field variant. Changing a member's type in PlayerData therefore
// changes its kind in the file as well.
template <class T>
constexpr PlayerMember Saved(const char* name, T PlayerData::*member) {
    return {WireOf(name, member), member};
}

// The strings are the names in the file and are independent of the C++ names, so renaming a member
// of PlayerData must leave its string alone. The order of the entries is the order in the file.
constexpr PlayerMember kPlayerMembers[] = {
    Saved("version", &PlayerData::version),
    Saved("last_save", &PlayerData::last_save),
    Saved("unique_ids", &PlayerData::unique_ids),
    Saved("currentScore", &PlayerData::currentScore),
    Saved("currentSetIndex", &PlayerData::currentSetIndex),
    Saved("currentBuildIndex", &PlayerData::currentBuildIndex),
    Saved("buildCompletedOnSets", &PlayerData::buildCompletedOnSets),
    Saved("buildPiecesIndexes", &PlayerData::buildPiecesIndexes),
    Saved("ballsInSetsList", &PlayerData::ballsInSetsList),
    Saved("accumulatedGPSInBuildsList", &PlayerData::accumulatedGPSInBuildsList),
    Saved("ballsCount", &PlayerData::ballsCount),
    Saved("score", &PlayerData::score),
    Saved("mergeCount", &PlayerData::mergeCount),
    Saved("tutoDone", &PlayerData::tutoDone),
    Saved("showUnboxing", &PlayerData::showUnboxing),
    Saved("showUnboxingTutorial", &PlayerData::showUnboxingTutorial),
};

// SaveMembers must return a span of adjacent SaveMember values, but in kPlayerMembers each one is
// followed by its field pointer. This copies the `wire` parts into an array of their own, index
// for index, so the two views cannot drift apart.
constexpr auto kPlayerData = [] {
    std::array<SaveMember, std::size(kPlayerMembers)> wire{};
    for (std::size_t i = 0; i < wire.size(); ++i) wire[i] = kPlayerMembers[i].wire;
    return wire;
}();

// SaveDataField gives these positions by name: saved_games is 0 and last_save is 1. Reordering a
// table without its enumeration would make those names point at the wrong member.
constexpr SaveMember kSaveData[] = {System("saved_games", SaveType::SavedGames), Text("last_save")};
constexpr SaveMember kBallsInSet[] = {System("ballsInBuildsList", SaveType::BallsInBuildList)};
constexpr SaveMember kBallsInBuild[] = {System("ballTypesInBuildDictionary", SaveType::BallCounts)};
constexpr SaveMember kBallType[] = {Int("value__")};

// A map member list has its pairs last: a map that never held an entry is written without them.
constexpr SaveMember kSavedGames[] = {Int("Version"), System("Comparer", SaveType::StringComparer), Int("HashSize"),
                                      System("KeyValuePairs", SaveType::SavedGamesPair, true)};
// The three maps share this four-member shape, so MapField serves them all. With the pairs left
// out, Version, Comparer and HashSize keep positions 0 to 2.
constexpr SaveMember kUniqueIds[] = {Int("Version"), System("Comparer", SaveType::StringComparer), Int("HashSize"),
                                     System("KeyValuePairs", SaveType::UniqueIdsPair, true)};
constexpr SaveMember kBallCounts[] = {Int("Version"), System("Comparer", SaveType::BallTypeComparer), Int("HashSize"),
                                      System("KeyValuePairs", SaveType::BallCountsPair, true)};
constexpr SaveMember kSavedGamesPair[] = {Text("key"), Class("value", SaveType::PlayerData)};
constexpr SaveMember kUniqueIdsPair[] = {Text("key"), Int("value")};
// The key is an object of its own, described by kBallType with its single Int32 `value__`, and not
// a plain Int like the value beside it.
constexpr SaveMember kBallCountsPair[] = {Class("key", SaveType::BallType), Int("value")};

// The five list types share the order _items, _size, _version, so ListField fits each of them;
// only the kind of _items differs. Numbers lie in a primitive array, given by its element type.
constexpr SaveMember kIntList[] = {
    {"_items", BinaryType::PrimitiveArray, PrimitiveType::Int32}, Int("_size"), Int("_version")};
constexpr SaveMember kFloatList[] = {
    {"_items", BinaryType::PrimitiveArray, PrimitiveType::Single}, Int("_size"), Int("_version")};
// With `arrayOf` set, SaveType::IntList names the element: _items is an array of integer lists,
// not one list. The two tables below do the same with the game's own classes, hence Class instead
// of System.
constexpr SaveMember kIntListList[] = {System("_items", SaveType::IntList, true), Int("_size"), Int("_version")};
constexpr SaveMember kBallsInSetList[] = {Class("_items", SaveType::BallsInSet, true), Int("_size"), Int("_version")};
constexpr SaveMember kBallsInBuildList[] = {Class("_items", SaveType::BallsInBuild, true), Int("_size"),
                                            Int("_version")};

// Ties the limit to the longest table: the player has 16 members, the other types at most four. A
// seventeenth player member stops the build until kMaxSaveMembers is raised. Only the player's
// table is checked, so another type that outgrew it would need its own check.
static_assert(std::size(kPlayerData) == kMaxSaveMembers);

}  // namespace

// Entry i here describes the same member as entry i of SaveMembers(SaveType::PlayerData).
std::span<const PlayerMember> PlayerMembers() {
    return kPlayerMembers;
}

std::span<const SaveMember> SaveMembers(SaveType type) {
    // There is no default case, so compilers that check switches over enumerations can warn when a
    // new SaveType lacks a table. Without one it would fall through to the empty span and look
    // like a type with no members.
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
        // The map tables name these comparers as the type of their Comparer member, so they are
        // asked for like other types although they have nothing to list.
        case SaveType::StringComparer:
        case SaveType::BallTypeComparer:
        case SaveType::Unknown:
            break;
    }
    return {};
}

}  // namespace rollworks
