// The members of every saved type in the order the run time's formatter writes them, with their declared kinds:
// the writer lays its records out from these lists and the reader finds members by their names. Each of the
// game's classes has one table of its members (SavedClass); each of the run time's collections one shape.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "game/core/PlayerData.h"
#include "game/core/SaveData.h"
#include "game/core/SaveTypeNames.h"
#include "nrbf/Graph.h"

namespace rollworks {

struct SaveMember {
    const char* name;
    nrbf::BinaryType kind;
    nrbf::PrimitiveType primitive = nrbf::PrimitiveType::Int32;  // Primitive and PrimitiveArray only
    SaveType type = SaveType::Unknown;                           // SystemClass and Class: the type named
    bool arrayOf = false;                                        // the type named is an array of `type`
};

// Empty for the comparers, which have no members, and for Unknown.
std::span<const SaveMember> SaveMembers(SaveType type);

// A saved member of one of the game's classes: its name and kind in the file, and which C++ member it is. The
// member's C++ type decides its kind in the file (SaveSchema.cpp, WireOf) and how the writer, the reader and the
// dump treat it.
template <class Owner, class... T>
struct SavedMember {
    SaveMember wire;
    std::variant<T Owner::*...> field;
};

// Each of the game's saved classes, described once: its type in the file and every saved member in the order
// the file holds them. The schema (SaveMembers), the writer, the reader and the JSON dump all walk these tables.
template <class Owner>
struct SavedClass {};

template <>
struct SavedClass<SaveData> {
    static constexpr SaveType type = SaveType::SaveData;
    using Member = SavedMember<SaveData, SavedGameMap, std::string>;
    static std::span<const Member> Members();
};

template <>
struct SavedClass<PlayerData> {
    static constexpr SaveType type = SaveType::PlayerData;
    using Member = SavedMember<PlayerData, std::string, nrbf::DateTime, std::shared_ptr<UniqueIdMap>, float,
                               std::int32_t, bool, std::vector<std::int32_t>, std::vector<std::vector<std::int32_t>>,
                               std::vector<BallsInSet>, std::shared_ptr<std::vector<float>>>;
    static std::span<const Member> Members();
};

template <>
struct SavedClass<BallsInSet> {
    static constexpr SaveType type = SaveType::BallsInSet;
    using Member = SavedMember<BallsInSet, std::vector<BallsInBuild>>;
    static std::span<const Member> Members();
};

template <>
struct SavedClass<BallsInBuild> {
    static constexpr SaveType type = SaveType::BallsInBuild;
    using Member = SavedMember<BallsInBuild, std::shared_ptr<BallCountMap>>;
    static std::span<const Member> Members();
};

template <class T>
concept GameSavedClass = requires {
    SavedClass<T>::type;
};

// The members of the run time's collections, the same whatever they hold: each shape's member list is made once
// in SaveSchema.cpp from these positions, and every list, map and pair type of the save takes it.
struct ListShape {
    static constexpr std::size_t items = 0;    // the backing array, spare capacity included
    static constexpr std::size_t size = 1;     // the items in use
    static constexpr std::size_t version = 2;  // one change per item appended
    static constexpr std::size_t count = 3;
};
struct MapShape {
    static constexpr std::size_t version = 0;  // one change per entry added
    static constexpr std::size_t comparer = 1;
    static constexpr std::size_t hashSize = 2;
    static constexpr std::size_t pairs = 3;  // last: a map that never held an entry is written without it
    static constexpr std::size_t count = 4;
};
struct PairShape {
    static constexpr std::size_t key = 0;
    static constexpr std::size_t value = 1;
    static constexpr std::size_t count = 2;
};
// An enumeration value is a struct with one member holding its underlying integer.
struct EnumShape {
    static constexpr std::size_t value = 0;
    static constexpr std::size_t count = 1;
};

// The most members any saved type has.
inline constexpr std::size_t kMaxSaveMembers = 16;

}  // namespace rollworks
