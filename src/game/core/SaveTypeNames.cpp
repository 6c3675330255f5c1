/*
 * Builds the table of type names that a save file spells out, one entry per SaveType, and looks a
 * spelling up again. The small helpers nest type names into the bracketed form of .NET generics,
 * and For fills the table from them for a given library. Game keeps one such table for the game's
 * library, and Unqualified derives a second from it without library names. Find turns a name back
 * into its SaveType by scanning whichever table it is called on.
 */
#include "game/core/SaveTypeNames.h"

#include "nrbf/TypeName.h"

namespace rollworks {

namespace {

constexpr const char* kCoreLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
constexpr const char* kGeneric = "System.Collections.Generic.";

// Each argument gets brackets of its own because its library name contains commas, which would
// otherwise run into the comma between arguments. Map therefore yields the shape Dictionary`2[[K,
// library],[V, library]].
std::string Arg(const std::string& type, const std::string& library) {
    return "[" + type + ", " + library + "]";
}
std::string Core(const std::string& type) {
    return Arg(type, kCoreLibrary);
}

std::string List(const std::string& arg) {
    return kGeneric + std::string("List`1[") + arg + "]";
}
std::string Map(const std::string& key, const std::string& value) {
    return kGeneric + std::string("Dictionary`2[") + key + "," + value + "]";
}
std::string Pair(const std::string& key, const std::string& value) {
    return kGeneric + std::string("KeyValuePair`2[") + key + "," + value + "]";
}

}  // namespace

SaveTypeNames SaveTypeNames::For(const std::string& library) {
    const std::string text = Core("System.String");
    const std::string int32 = Core("System.Int32");
    const std::string ballType = Arg("BallType", library);
    SaveTypeNames n;
    // The enumerator's value is the slot, so the order of the calls does not matter, but a new
    // SaveType needs a call here or its name stays empty.
    auto set = [&n](SaveType t, std::string name) { n.names[static_cast<std::size_t>(t)] = std::move(name); };
    set(SaveType::SaveData, "SaveData");
    set(SaveType::PlayerData, "PlayerData");
    set(SaveType::BallsInSet, "BallsInSet");
    set(SaveType::BallsInBuild, "BallsInBuild");
    set(SaveType::BallType, "BallType");
    set(SaveType::SavedGames, Map(text, Arg("PlayerData", library)));
    set(SaveType::SavedGamesPair, Pair(text, Arg("PlayerData", library)));
    set(SaveType::UniqueIds, Map(text, int32));
    set(SaveType::UniqueIdsPair, Pair(text, int32));
    set(SaveType::BallCounts, Map(ballType, int32));
    set(SaveType::BallCountsPair, Pair(ballType, int32));
    set(SaveType::StringComparer, kGeneric + std::string("GenericEqualityComparer`1[") + text + "]");
    set(SaveType::BallTypeComparer, kGeneric + std::string("EnumEqualityComparer`1[") + ballType + "]");
    set(SaveType::IntList, List(int32));
    set(SaveType::IntListList, List(Core(List(int32))));
    set(SaveType::BallsInSetList, List(Arg("BallsInSet", library)));
    set(SaveType::BallsInBuildList, List(Arg("BallsInBuild", library)));
    set(SaveType::FloatList, List(Core("System.Single")));
    return n;
}

const SaveTypeNames& SaveTypeNames::Game() {
    static const SaveTypeNames names = For(kSaveLibraryName);
    return names;
}

const SaveTypeNames& SaveTypeNames::Unqualified() {
    static const SaveTypeNames names = [] {
        SaveTypeNames n = Game();
        // A name that cannot be stripped is kept as it was.
        for (std::string& s : n.names) s = nrbf::StripLibraryNames(s).value_or(s);
        return n;
    }();
    return names;
}

// The match is exact, so the caller must pick the table with the same qualification as `name`. A
// result of Unknown must not go back into operator[]: its value is the array's size, one past the
// last slot.
SaveType SaveTypeNames::Find(std::string_view name) const {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<SaveType>(i);
    }
    return SaveType::Unknown;
}

}  // namespace rollworks
