// The type names under which the saved classes and the run time's collections appear in the save file.
#pragma once

#include <string>

namespace rollworks {

inline constexpr const char* kSaveLibraryName = "Rollworks, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

struct SaveTypeNames {
    // Names as written, with `library` qualifying the game's own classes.
    static SaveTypeNames For(const std::string& library);
    // Names as the reader compares them: with every library qualification removed.
    static const SaveTypeNames& Unqualified();

    std::string saveData, playerData, ballsInSet, ballsInBuild, ballType;
    std::string savedGames, savedGamesPair, uniqueIds, uniqueIdsPair, ballCounts, ballCountsPair;
    std::string stringComparer, ballTypeComparer;
    std::string intList, intListList, ballsInSetList, ballsInBuildList, floatList;
};

}  // namespace rollworks
