// The type names under which the saved classes and the run time's collections appear in the save file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rollworks {

inline constexpr const char* kSaveLibraryName = "Rollworks, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Every type a save holds: the game's classes first, then the collections and comparers of the run time.
enum class SaveType : std::uint8_t {
    SaveData,
    PlayerData,
    BallsInSet,
    BallsInBuild,
    BallType,
    SavedGames,
    SavedGamesPair,
    UniqueIds,
    UniqueIdsPair,
    BallCounts,
    BallCountsPair,
    StringComparer,
    BallTypeComparer,
    IntList,
    IntListList,
    BallsInSetList,
    BallsInBuildList,
    FloatList,
    Unknown,
};
inline constexpr std::size_t kSaveTypeCount = static_cast<std::size_t>(SaveType::Unknown);

// The game's own classes carry its library; the others belong to the core library.
inline bool IsGameClass(SaveType t) {
    return t <= SaveType::BallType;
}

struct SaveTypeNames {
    // Names as written, with `library` qualifying the game's own classes.
    static SaveTypeNames For(const std::string& library);
    // The names under the game's library, built once.
    static const SaveTypeNames& Game();
    // Names as the reader compares them: with every library qualification removed.
    static const SaveTypeNames& Unqualified();

    const std::string& operator[](SaveType t) const { return names[static_cast<std::size_t>(t)]; }
    // The type spelled `name` among these names; Unknown if none.
    SaveType Find(std::string_view name) const;

    std::array<std::string, kSaveTypeCount> names;
};

}  // namespace rollworks
