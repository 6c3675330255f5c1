// The members of every saved type in the order the run time's formatter writes them, with their declared kinds:
// the writer lays its records out from these lists and the reader finds members by their names.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "game/core/PlayerData.h"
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

// A saved member of the player's record: which member of PlayerData it is. Its C++ type decides
// its kind in the file (SaveSchema.cpp, Saved) and how the writer, the reader and the dump treat it.
using PlayerMemberField =
    std::variant<std::string PlayerData::*, nrbf::DateTime PlayerData::*, std::shared_ptr<UniqueIdMap> PlayerData::*,
                 float PlayerData::*, std::int32_t PlayerData::*, bool PlayerData::*,
                 std::vector<std::int32_t> PlayerData::*, std::vector<std::vector<std::int32_t>> PlayerData::*,
                 std::vector<BallsInSet> PlayerData::*, std::shared_ptr<std::vector<float>> PlayerData::*>;

struct PlayerMember {
    SaveMember wire;  // its name and kind in the file
    PlayerMemberField field;
};

// Every saved member of PlayerData, once, in the order the file holds them: the schema
// (SaveMembers(SaveType::PlayerData)), the writer, the reader and the JSON dump all walk it.
std::span<const PlayerMember> PlayerMembers();

// Positions in SaveMembers of the members the save layer reads and writes, one enumeration per shape.
enum class SaveDataField : std::uint8_t { saved_games, last_save };
enum class BallsInSetField : std::uint8_t { ballsInBuildsList };
enum class BallsInBuildField : std::uint8_t { ballTypesInBuildDictionary };
enum class BallTypeField : std::uint8_t { value__ };
enum class ListField : std::uint8_t { _items, _size, _version };
enum class MapField : std::uint8_t { Version, Comparer, HashSize, KeyValuePairs };
enum class PairField : std::uint8_t { key, value };

// The most members any saved type has.
inline constexpr std::size_t kMaxSaveMembers = 16;

}  // namespace rollworks
