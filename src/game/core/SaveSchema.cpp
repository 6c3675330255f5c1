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
constexpr SaveMember System(const char* name, SaveType type, bool arrayOf = false) {
    return {name, BinaryType::SystemClass, PrimitiveType::Int32, type, arrayOf};
}
constexpr SaveMember Class(const char* name, SaveType type, bool arrayOf = false) {
    return {name, BinaryType::Class, PrimitiveType::Int32, type, arrayOf};
}
constexpr SaveMember Text(const char* name) {
    return {name, BinaryType::String};
}

// The kind in the file of each C++ type a saved member of the game's classes may have.
template <class O>
constexpr SaveMember WireOf(const char* name, std::string O::*) {
    return Text(name);
}
constexpr SaveMember WireOf(const char* name, SavedGameMap SaveData::*) {
    return System(name, SaveType::SavedGames);
}
constexpr SaveMember WireOf(const char* name, nrbf::DateTime PlayerData::*) {
    return Raw(name, PrimitiveType::DateTime);
}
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
constexpr SaveMember WireOf(const char* name, std::vector<BallsInBuild> BallsInSet::*) {
    return System(name, SaveType::BallsInBuildList);
}
constexpr SaveMember WireOf(const char* name, std::shared_ptr<BallCountMap> BallsInBuild::*) {
    return System(name, SaveType::BallCounts);
}

template <class Owner, class T>
constexpr typename SavedClass<Owner>::Member Saved(const char* name, T Owner::*member) {
    return {WireOf(name, member), member};
}

constexpr SavedClass<SaveData>::Member kSaveDataMembers[] = {
    Saved("saved_games", &SaveData::saved_games),
    Saved("last_save", &SaveData::last_save),
};

constexpr SavedClass<PlayerData>::Member kPlayerMembers[] = {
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

constexpr SavedClass<BallsInSet>::Member kBallsInSetMembers[] = {
    Saved("ballsInBuildsList", &BallsInSet::ballsInBuildsList),
};

constexpr SavedClass<BallsInBuild>::Member kBallsInBuildMembers[] = {
    Saved("ballTypesInBuildDictionary", &BallsInBuild::ballTypesInBuildDictionary),
};

// The names and kinds alone, as the schema gives them.
template <class Member, std::size_t N>
constexpr std::array<SaveMember, N> WireList(const Member (&table)[N]) {
    std::array<SaveMember, N> wire{};
    for (std::size_t i = 0; i < N; ++i) wire[i] = table[i].wire;
    return wire;
}

constexpr auto kSaveData = WireList(kSaveDataMembers);
constexpr auto kPlayerData = WireList(kPlayerMembers);
constexpr auto kBallsInSet = WireList(kBallsInSetMembers);
constexpr auto kBallsInBuild = WireList(kBallsInBuildMembers);

constexpr SaveMember Named(const char* name, SaveMember m) {
    m.name = name;
    return m;
}

// The run time's collections: one member list per shape, the item, key and value kinds filled in per type.
constexpr std::array<SaveMember, EnumShape::count> EnumValue() {
    std::array<SaveMember, EnumShape::count> m{};
    m[EnumShape::value] = Int("value__");
    return m;
}
constexpr std::array<SaveMember, ListShape::count> ListOf(SaveMember items) {
    std::array<SaveMember, ListShape::count> m{};
    m[ListShape::items] = Named("_items", items);
    m[ListShape::size] = Int("_size");
    m[ListShape::version] = Int("_version");
    return m;
}
constexpr std::array<SaveMember, MapShape::count> MapOf(SaveType comparer, SaveType pair) {
    std::array<SaveMember, MapShape::count> m{};
    m[MapShape::version] = Int("Version");
    m[MapShape::comparer] = System("Comparer", comparer);
    m[MapShape::hashSize] = Int("HashSize");
    m[MapShape::pairs] = System("KeyValuePairs", pair, true);
    return m;
}
constexpr std::array<SaveMember, PairShape::count> PairOf(SaveMember key, SaveMember value) {
    std::array<SaveMember, PairShape::count> m{};
    m[PairShape::key] = Named("key", key);
    m[PairShape::value] = Named("value", value);
    return m;
}
constexpr SaveMember PrimitiveItems(PrimitiveType p) {
    return {"", BinaryType::PrimitiveArray, p};
}

constexpr auto kBallType = EnumValue();

constexpr auto kSavedGames = MapOf(SaveType::StringComparer, SaveType::SavedGamesPair);
constexpr auto kUniqueIds = MapOf(SaveType::StringComparer, SaveType::UniqueIdsPair);
constexpr auto kBallCounts = MapOf(SaveType::BallTypeComparer, SaveType::BallCountsPair);
constexpr auto kSavedGamesPair = PairOf(Text(""), Class("", SaveType::PlayerData));
constexpr auto kUniqueIdsPair = PairOf(Text(""), Int(""));
constexpr auto kBallCountsPair = PairOf(Class("", SaveType::BallType), Int(""));

constexpr auto kIntList = ListOf(PrimitiveItems(PrimitiveType::Int32));
constexpr auto kFloatList = ListOf(PrimitiveItems(PrimitiveType::Single));
constexpr auto kIntListList = ListOf(System("", SaveType::IntList, true));
constexpr auto kBallsInSetList = ListOf(Class("", SaveType::BallsInSet, true));
constexpr auto kBallsInBuildList = ListOf(Class("", SaveType::BallsInBuild, true));

static_assert(kPlayerData.size() == kMaxSaveMembers);

}  // namespace

std::span<const SavedClass<SaveData>::Member> SavedClass<SaveData>::Members() {
    return kSaveDataMembers;
}
std::span<const SavedClass<PlayerData>::Member> SavedClass<PlayerData>::Members() {
    return kPlayerMembers;
}
std::span<const SavedClass<BallsInSet>::Member> SavedClass<BallsInSet>::Members() {
    return kBallsInSetMembers;
}
std::span<const SavedClass<BallsInBuild>::Member> SavedClass<BallsInBuild>::Members() {
    return kBallsInBuildMembers;
}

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
        case SaveType::StringComparer:
        case SaveType::BallTypeComparer:
        case SaveType::Unknown:
            break;
    }
    return {};
}

}  // namespace rollworks
