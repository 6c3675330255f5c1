// Starts the game from arbitrary save bytes and plays it: the content is loaded once, then each input becomes the
// save file of a fresh start of the game scene, stepped for a few hundred frames as the headless game steps them.
// A third of the way in the player buys a ball and merges, two thirds in moves to the next build, so the saved
// counters and indexes are used as play uses them. Beyond not crashing under the sanitizers and the memory limit,
// the record in use must stay within the content.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "engine/core/Input.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/services/Analytics.h"
#include "game/balls/BallMergeManager.h"
#include "game/balls/BallSpawnManager.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/SaveSystem.h"
#include "game/track/LevelSetManager.h"
#include "support/SaveFolder.h"

namespace {

using namespace rollworks;

constexpr int kFrames = 300;

// Kept for the whole process, as the game's own session is.
GameSession* session = nullptr;
std::filesystem::path folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Shared memory when there is some: every start writes the save, and a disk's flushes would set the pace.
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    folder = base / ("rollworks-game-start-fuzz-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (!std::getenv("ROLLWORKS_ASSETS")) setenv("ROLLWORKS_ASSETS", ROLLWORKS_SOURCE_ASSETS_DIR, 0);
    Input::SetScreenSize({1080, 1920});
    Options options;
    options.headless = true;
    options.dataDir = folder.string();
    session = new GameSession;
    std::string error;
    if (!session->Start(options, error)) {
        std::cerr << "game_start_fuzz: " << error << "\n";
        std::abort();
    }
    Analytics::SetBackend(nullptr);
    // The first scene was built before any input: it goes, and each input starts the next.
    session->loop().ReloadScene();
    session->loop().Step(1.0f / 60.0f);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SaveSystem::FinishWrites();
    testing::SaveFolder::ResetSaveState();
    std::ofstream(SaveSystem::SaveFilePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Time::Reset();
    TaskScheduler::Reset();
    FrameLoop& loop = session->loop();
    for (int frame = 0; frame < kFrames; ++frame) {
        loop.Step(1.0f / 60.0f);
        Scene* scene = loop.scene();
        if (!scene) continue;
        if (frame == kFrames / 3) {
            if (auto* spawner = scene->FindFirst<BallSpawnManager>()) spawner->BE_SpawnBall();
            if (auto* merger = scene->FindFirst<BallMergeManager>()) merger->BTN_Merge();
        } else if (frame == 2 * kFrames / 3) {
            if (auto* sets = scene->FindFirst<LevelSetManager>()) sets->MoveToNextBuild();
        }
    }
    // Whatever the file held, the game plays within its content.
    if (const auto& record = SaveAndLoadManager::playerData) {
        if (record->currentScore < 0 || record->ballsCount < 0 || record->ballsCount > (1 << 30)) std::abort();
    }
    loop.ReloadScene();
    loop.Step(1.0f / 60.0f);  // the scene of this input unloads at the end of the frame
    return 0;
}
