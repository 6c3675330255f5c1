/*
 * Prepares the save a bench starts from and reads figures back from the running scene. BenchRun
 * has to exist before the game loads: it redirects the save folder, installs the raised ball
 * limit, writes the save and resets the clocks. RaiseBallLimit and CurrentBuildProgress need the
 * loop's scene to be up.
 */
#include "app/bench/BenchSave.h"

#include <unistd.h>

#include <algorithm>

#include "engine/core/FrameLoop.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"
#include "game/balls/BallSpawnManager.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/SaveSystem.h"
#include "game/flow/SaveContentLimits.h"
#include "game/track/Build.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"

namespace rollworks {
namespace {

// Counted from 0, so 1 is the second set, and the lists below need kSetIndex + 1 entries.
constexpr int kSetIndex = 1;
// Past the last piece of any build: the game keeps it at the last piece (and says so), so the build shows whole.
constexpr int kEveryPiece = 1 << 20;

// The bench's saved balls are more than a player's build may hold; the game keeps them, as the spawner's limit
// is raised to them once the scene is up.
int benchBalls = 0;
// Never lowers the limit, and passes on an absent one: against a limit of 100, 1000 balls give
// 1000 and 10 balls leave 100.
std::optional<SaveLimits> BenchLimits(const Scene& scene) {
    std::optional<SaveLimits> limits = SaveContentLimits(scene);
    if (limits) limits->ballsPerBuild = std::max(limits->ballsPerBuild, benchBalls);
    return limits;
}

void WriteBenchSave(int balls) {
    PlayerData::Unload();
    SaveSystem::Unload();
    PlayerData::NewGame();
    PlayerData& data = *PlayerData::Get();
    data.currentSetIndex = kSetIndex;
    data.currentBuildIndex = 0;
    data.tutoDone = true;
    data.showUnboxing = false;
    data.showUnboxingTutorial = false;
    data.ballsCount = balls;
    data.buildPiecesIndexes.assign(kSetIndex + 1, {});
    data.buildPiecesIndexes[kSetIndex] = {kEveryPiece};
    data.ballsInSetsList.resize(kSetIndex + 1);
    data.ballsInSetsList[kSetIndex].ballsInBuildsList.resize(1);
    *data.ballsInSetsList[kSetIndex].ballsInBuildsList[0].ballTypesInBuildDictionary = {{BallType::Lvl1, balls}};
    PlayerData::Save();
    // The write has to be finished before the unload, as the game reads this file back.
    SaveSystem::FinishWrites();
    PlayerData::Unload();
    SaveSystem::Unload();
}

}  // namespace

BenchRun::BenchRun(int balls)
    : folder_(std::filesystem::temp_directory_path() / ("rollworks-bench-" + std::to_string(getpid()))) {
    // Clears what an earlier process with the same id may have left. Two BenchRuns alive at once
    // would share this folder and benchBalls.
    std::filesystem::remove_all(folder_);
    SaveSystem::SetDataFolder(folder_);
    benchBalls = balls;
    SaveAndLoadManager::contentLimits = &BenchLimits;
    WriteBenchSave(balls);
    Time::Reset();
    TaskScheduler::Reset();
}

BenchRun::~BenchRun() {
    SaveAndLoadManager::contentLimits = &SaveContentLimits;
    PlayerData::Unload();
    SaveSystem::Unload();
    std::error_code ignored;
    // The error_code overload reports a failed delete without throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(folder_, ignored);
}

BallSpawnManager* RaiseBallLimit(FrameLoop& loop, int balls, std::string& error) {
    auto* spawner = loop.scene() ? loop.scene()->FindFirst<BallSpawnManager>(true) : nullptr;
    if (!spawner) {
        error = "the game scene has no ball spawner";
        return nullptr;
    }
    spawner->maxBallsAllowed = std::max(spawner->maxBallsAllowed, balls);
    return spawner;
}

BuildProgress CurrentBuildProgress(const FrameLoop& loop) {
    BuildProgress progress;
    if (const auto* sets = loop.scene() ? loop.scene()->FindFirst<LevelSetManager>(true) : nullptr)
        if (const Set* set = sets->GetCurrentItem())
            if (const Build* build = set->GetCurrentItem()) {
                // The index counts from 0: 11 means 12 pieces in place. A missing scene, set or
                // build leaves both figures 0.
                progress.placed = build->GetBuildPieceIndex() + 1;
                progress.count = build->GetTotalPieceCount();
            }
    return progress;
}

}  // namespace rollworks
