// The members of every saved type in the order the run time's formatter writes them, with their declared kinds:
// the writer lays its records out from these lists and the reader finds members by their names.
#pragma once

#include <cstdint>
#include <span>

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

// Positions in SaveMembers of the members the save layer reads and writes, one enumeration per shape.
enum class SaveDataField : std::uint8_t { saved_games, last_save };
enum class PlayerField : std::uint8_t {
    version,
    last_save,
    unique_ids,
    currentScore,
    currentSetIndex,
    currentBuildIndex,
    buildCompletedOnSets,
    buildPiecesIndexes,
    ballsInSetsList,
    accumulatedGPSInBuildsList,
    ballsCount,
    score,
    mergeCount,
    tutoDone,
    showUnboxing,
    showUnboxingTutorial,
};
enum class BallsInSetField : std::uint8_t { ballsInBuildsList };
enum class BallsInBuildField : std::uint8_t { ballTypesInBuildDictionary };
enum class BallTypeField : std::uint8_t { value__ };
enum class ListField : std::uint8_t { _items, _size, _version };
enum class MapField : std::uint8_t { Version, Comparer, HashSize, KeyValuePairs };
enum class PairField : std::uint8_t { key, value };

// The most members any saved type has.
inline constexpr std::size_t kMaxSaveMembers = 16;

}  // namespace rollworks
