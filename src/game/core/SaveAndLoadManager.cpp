#include "game/core/SaveAndLoadManager.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "game/core/SaveSystem.h"
#include "game/core/SaveWriteLog.h"

namespace rollworks {
namespace {

// A saved index outside its list (a save from other content, or a damaged one) must not read
// or write out of bounds: the list grows with defaults to cover it. Negative indices are refused.
template <class T>
T* Slot(std::vector<T>& list, int index) {
    // With 2 items, index 5 resizes the list to 6 and returns the last one. The pointer holds only
    // until the list grows again.
    if (index < 0) return nullptr;
    if (static_cast<std::size_t>(index) >= list.size()) list.resize(static_cast<std::size_t>(index) + 1);
    return &list[static_cast<std::size_t>(index)];
}

// Appends the full total, not the shortfall, as the saved lists have always grown.
template <class T>
void FillToTotal(std::vector<T>& list, int total) {
    // A list of 2 with a total of 5 ends up with 7 items; one that already has 5 or more is left
    // alone.
    if (total > 0 && list.size() < static_cast<std::size_t>(total))
        list.resize(list.size() + static_cast<std::size_t>(total));
}

// `stored` refers into the record, so callers have already gone through Record, and loaded it if
// need be, before saveData is looked at.
template <class T>
void SaveIfChanged(T& stored, const T& value) {
    if (!SaveAndLoadManager::saveData || stored == value) return;
    stored = value;
    PlayerData::Save();
}

}  // namespace

PlayerData& SaveAndLoadManager::Record() {
    // Every operation may be reached before a manager has loaded the record (tests, tools).
    if (!playerData) {
        // Load keeps a record that is already in use, so this only picks it up. Changes are made
        // through playerData while PlayerData::Save writes player_data, so both must point to the
        // same object.
        PlayerData::Load();
        playerData = PlayerData::player_data;
    }
    return *playerData;
}

void SaveAndLoadManager::OnCreate() {
    saveData = canSaveData;
    PlayerData::Load();
    playerData = PlayerData::player_data;
}

void SaveAndLoadManager::MarkDeferred() {
    shouldFlushBallData = true;
    // A write begun since the oldest mark holds it: the wait starts again from this change.
    if (unwritten && SaveSystem::WritesBegun() == unwrittenSinceWrite_) return;
    unwritten = true;
    unwrittenFor = 0;
    unwrittenSinceWrite_ = SaveSystem::WritesBegun();
}

void SaveAndLoadManager::OnFrame() {
    // Four lines a second of play in the save journal, when one is kept (crash tests).
    moneyLineFor_ += Time::RealDelta();
    if (moneyLineFor_ >= 0.25f && playerData) {
        moneyLineFor_ = 0;
        SaveWriteLog::Money(Time::RealNow(), playerData->currentScore);
    }
    if (!unwritten) return;
    if (SaveSystem::WritesBegun() != unwrittenSinceWrite_) {
        unwritten = false;  // a write of any kind carried it
        return;
    }
    unwrittenFor += Time::RealDelta();
    // While a write is still running the next one would only wait behind it: it is asked for
    // once the writer is free, a frame or two later.
    if (unwrittenFor < kFlushAfterSeconds || SaveSystem::IsSaving()) return;
    unwrittenFor = 0;  // a write refused before it begins is tried again after the same wait
    PlayerData::Save();
}

void SaveAndLoadManager::OnPause(bool paused) {
    // saveData is not asked again here, so a change deferred before saving was switched off is
    // still written.
    if (paused && shouldFlushBallData) PlayerData::Save();
}

void SaveAndLoadManager::OnDisable() {
    if (shouldFlushBallData) PlayerData::Save();
}

void SaveAndLoadManager::Reflect(Fields& f) {
    f("canSaveData", canSaveData);
}

float SaveAndLoadManager::LoadScore() {
    return Record().currentScore;
}

void SaveAndLoadManager::SaveCurrentScore(float score) {
    if (!saveData || Record().currentScore == score) return;
    Record().currentScore = score;
    MarkDeferred();
}

int SaveAndLoadManager::LoadCurrentSetIndex() {
    return Record().currentSetIndex;
}
void SaveAndLoadManager::SaveCurrentSetIndex(int setIndex) {
    SaveIfChanged(Record().currentSetIndex, setIndex);
}
int SaveAndLoadManager::LoadCurrentBuildIndex() {
    return Record().currentBuildIndex;
}
void SaveAndLoadManager::SaveCurrentBuildIndex(int buildIndex) {
    SaveIfChanged(Record().currentBuildIndex, buildIndex);
}
int SaveAndLoadManager::LoadBallsCount() {
    return Record().ballsCount;
}
void SaveAndLoadManager::SaveBallsCount(int ballCount) {
    SaveIfChanged(Record().ballsCount, ballCount);
}
int SaveAndLoadManager::LoadMergeCount() {
    return Record().mergeCount;
}
void SaveAndLoadManager::SaveMergeCount(int count) {
    SaveIfChanged(Record().mergeCount, count);
}
bool SaveAndLoadManager::LoadTutoDone() {
    return Record().tutoDone;
}
void SaveAndLoadManager::SaveTutoDone(bool value) {
    SaveIfChanged(Record().tutoDone, value);
}
bool SaveAndLoadManager::LoadCurrentUnboxingTutorialState() {
    return Record().showUnboxingTutorial;
}
void SaveAndLoadManager::SaveUnboxingTutorialState(bool value) {
    SaveIfChanged(Record().showUnboxingTutorial, value);
}
bool SaveAndLoadManager::LoadShowUnboxing() {
    return Record().showUnboxing;
}

void SaveAndLoadManager::SaveShowUnboxing(bool value) {
    Record().showUnboxing = value;
    PlayerData::Save();
}

int SaveAndLoadManager::LoadCompletedBuildsInTheSet(int setIndex, int totalSetsInGame) {
    auto& list = Record().buildCompletedOnSets;
    // With an empty list, 5 sets and index 7, this makes 5 zeros, Slot then extends the list to 8,
    // and the result is 0.
    FillToTotal(list, totalSetsInGame);
    const std::int32_t* value = Slot(list, setIndex);
    return value ? *value : 0;
}

void SaveAndLoadManager::SaveCompletedBuildsInTheSet(int setIndex, int buildIndex) {
    if (!saveData) return;
    // Unlike SaveIfChanged, this writes the file even when the value is the same as before.
    if (std::int32_t* value = Slot(Record().buildCompletedOnSets, setIndex)) {
        *value = buildIndex;
        PlayerData::Save();
    }
}

int SaveAndLoadManager::LoadBuildPieceIndex(int setIndex, int buildIndex, int totalSetsInGame, int totalBuildsInSet) {
    auto& sets = Record().buildPiecesIndexes;
    FillToTotal(sets, totalSetsInGame);
    // Taken only after the outer list has its final size, because growing that list moves the
    // inner vectors and would leave this pointer dangling.
    std::vector<std::int32_t>* builds = Slot(sets, setIndex);
    if (!builds) return 0;
    FillToTotal(*builds, totalBuildsInSet);
    const std::int32_t* value = Slot(*builds, buildIndex);
    return value ? *value : 0;
}

void SaveAndLoadManager::SaveBuildPieceIndex(int setIndex, int buildIndex, int pieceIndex) {
    if (!saveData) return;
    std::vector<std::int32_t>* builds = Slot(Record().buildPiecesIndexes, setIndex);
    std::int32_t* value = builds ? Slot(*builds, buildIndex) : nullptr;
    if (!value) return;
    *value = pieceIndex;
    PlayerData::Save();
}

std::shared_ptr<BallCountMap> SaveAndLoadManager::LoadBallData(int currentSetIndex, int currentBuildIndex,
                                                               int totalSetsInGame, int totalBuildsInGame) {
    auto& sets = Record().ballsInSetsList;
    FillToTotal(sets, totalSetsInGame);
    BallsInSet* set = Slot(sets, currentSetIndex);
    // For a negative index the caller gets a fresh map that is not part of the record, so counts
    // put into it are not saved.
    if (!set) return std::make_shared<BallCountMap>();
    FillToTotal(set->ballsInBuildsList, totalBuildsInGame);
    BallsInBuild* build = Slot(set->ballsInBuildsList, currentBuildIndex);
    if (!build) return std::make_shared<BallCountMap>();
    // The map is created inside the record before it is returned, so that the caller and the
    // record share one object.
    if (!build->ballTypesInBuildDictionary) build->ballTypesInBuildDictionary = std::make_shared<BallCountMap>();
    return build->ballTypesInBuildDictionary;
}

// Finds or creates the map that SaveBallData fills. It knows no totals, so the lists grow just far
// enough to cover the index. The record keeps ownership; null means a negative index.
BallCountMap* SaveAndLoadManager::StoredBallCounts(int set, int build) {
    BallsInSet* inSet = Slot(Record().ballsInSetsList, set);
    BallsInBuild* inBuild = inSet ? Slot(inSet->ballsInBuildsList, build) : nullptr;
    if (!inBuild) return nullptr;
    if (!inBuild->ballTypesInBuildDictionary) inBuild->ballTypesInBuildDictionary = std::make_shared<BallCountMap>();
    return inBuild->ballTypesInBuildDictionary.get();
}

std::shared_ptr<std::vector<float>> SaveAndLoadManager::LoadAccumulatedScoreList() {
    auto& list = Record().accumulatedGPSInBuildsList;
    if (!list) list = std::make_shared<std::vector<float>>();
    // Values changed through this pointer go out with the next write of any kind, but changing
    // them does not mark a write as pending.
    return list;
}

void SaveAndLoadManager::SaveAccumulatedScoreList(std::shared_ptr<std::vector<float>> list) {
    if (!saveData || !list) return;
    // The record switches to the caller's list object, so anyone still holding the former list no
    // longer affects what is saved.
    Record().accumulatedGPSInBuildsList = std::move(list);
    PlayerData::Save();
}

}  // namespace rollworks
