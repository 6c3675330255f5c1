#include "app/bench/GameBench.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <glm/geometric.hpp>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/WindowApp.h"
#include "app/bench/RawPhysicsMirror.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/balls/BallSpawnManager.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveSystem.h"
#include "game/track/Build.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"

namespace rollworks {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSetIndex = 1;
// Past the last piece of any build: the build clamps it and shows itself whole.
constexpr int kEveryPiece = 1 << 20;
// After the last saved ball is out, the line of balls settles on the track for this long.
constexpr double kSettleSeconds = 3;
constexpr float kCrawl = 0.2f;
constexpr long kTurnFrames = 60;

// The player's save as the game writes it: set 2, build 1 complete and holding `balls`
// level-1 balls, the tutorial done and no unboxing due.
void WriteSave(int balls) {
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
    SaveSystem::FinishWrites();
    // The game reads it back from the file, as at a launch.
    PlayerData::Unload();
    SaveSystem::Unload();
}

double Elapsed(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

GameBenchResult RunGameBench(int balls, double seconds, std::string& error) {
    GameBenchResult result;
    result.balls = balls;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rollworks-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    SaveSystem::SetDataFolder(folder);
    WriteSave(balls);

    Time::Reset();
    TaskScheduler::Reset();
    Input::SetScreenSize({WindowApp::kDefaultWidth, WindowApp::kDefaultHeight});
    {
        GameSession session;
        Options options;
        options.headless = true;
        options.dataDir = folder.string();
        if (!session.Start(options, error)) return result;
        FrameLoop& loop = session.loop();
        auto* spawner = loop.scene()->FindFirst<BallSpawnManager>(true);
        if (!spawner) {
            error = "the game scene has no ball spawner";
            return result;
        }
        // The add-balls limit is the player's; the bench holds more balls than a player may buy.
        spawner->maxBallsAllowed = std::max(spawner->maxBallsAllowed, balls);

        const double restoreLimit = balls * static_cast<double>(spawner->timeBetweenBallsSpawnAtTheBegining) + 30;
        while (!(spawner->finishedSpawning && static_cast<int>(spawner->ballList.size()) >= balls) &&
               Time::Now() < restoreLimit)
            loop.Step(kFrame);
        const double settleUntil = Time::Now() + kSettleSeconds;
        while (Time::Now() < settleUntil) loop.Step(kFrame);
        result.liveBalls = static_cast<int>(spawner->ballList.size());
        if (const auto* sets = loop.scene()->FindFirst<LevelSetManager>(true))
            if (const Set* set = sets->GetCurrentItem())
                if (const Build* build = set->GetCurrentItem()) {
                    result.piecesPlaced = build->GetBuildPieceIndex() + 1;
                    result.pieceCount = build->GetTotalPieceCount();
                }

        const PhysicsWorld* physics = PhysicsWorld::Current();
        if (!physics) {
            error = "the game runs no physics world";
            return result;
        }
        RawPhysicsMirror mirror(*physics);
        const float step = Time::FixedDelta();

        // The two sides take turns a second at a time, so a machine busy with other work slows
        // both alike.
        result.frames = static_cast<long>(seconds * 60 + 0.5);
        const double gameStart = Time::Now();
        for (long done = 0; done < result.frames; done += kTurnFrames) {
            const long frames = std::min(kTurnFrames, result.frames - done);
            const auto gameBegin = std::chrono::steady_clock::now();
            for (long f = 0; f < frames; ++f) loop.Step(kFrame);
            result.gameWallSeconds += Elapsed(gameBegin);
            const auto rawBegin = std::chrono::steady_clock::now();
            for (long f = 0; f < frames; ++f) mirror.Frame(kFrame, step);
            result.rawWallSeconds += Elapsed(rawBegin);
        }
        result.gameSeconds = Time::Now() - gameStart;
        for (const Ref<Ball>& ball : spawner->ballList)
            if (ball && ball->rb && glm::length(ball->rb->velocity()) > kCrawl) ++result.rollingBalls;
        result.rawBodies = mirror.dynamicBodies();
        result.rawOthers = mirror.otherObjects();
        result.rawRespawns = mirror.respawns();
    }
    PlayerData::Unload();
    SaveSystem::Unload();
    std::filesystem::remove_all(folder);
    return result;
}

}  // namespace rollworks
