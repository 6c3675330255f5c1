/*
 * Runs the real game without a window, waits until its saved balls are out and settled, then
 * copies the physics state and times game and copy in alternating turns. Waiting is measured on
 * the game clock and the timed work on the wall clock; their ratio later gives the speeds. Scope
 * sets the teardown order: the mirror goes before the session whose shapes it shares, and the
 * session before the save folder.
 */
#include "app/bench/GameBench.h"

#include <algorithm>
#include <chrono>
#include <glm/geometric.hpp>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/WindowApp.h"
#include "app/bench/BenchSave.h"
#include "app/bench/RawPhysicsMirror.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/balls/BallSpawnManager.h"

namespace rollworks {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// After the last saved ball is out, the line of balls settles on the track for this long.
constexpr double kSettleSeconds = 3;
// Balls at or below this speed do not count as rolling.
constexpr float kCrawl = 0.2f;
constexpr long kTurnFrames = 60;

double Elapsed(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

// On failure `error` is set and the result holds just what was filled in up to that point.
GameBenchResult RunGameBench(int balls, double seconds, std::string& error) {
    GameBenchResult result;
    result.balls = balls;
    const BenchRun run(balls);
    Input::SetScreenSize({WindowApp::kDefaultWidth, WindowApp::kDefaultHeight});
    {
        GameSession session;
        Options options;
        options.headless = true;
        options.dataDir = run.folder().string();
        if (!session.Start(options, error)) return result;
        FrameLoop& loop = session.loop();
        BallSpawnManager* spawner = RaiseBallLimit(loop, balls, error);
        if (!spawner) return result;

        // A limit in game seconds, so a restore that stalls cannot hang the bench: with 0.1 s
        // between balls, 100 balls would get 100 * 0.1 + 30 = 40 s. Reaching it is no error;
        // `liveBalls` then shows the shortfall.
        const double restoreLimit = balls * static_cast<double>(spawner->timeBetweenBallsSpawnAtTheBegining) + 30;
        while (!(spawner->finishedSpawning && static_cast<int>(spawner->ballList.size()) >= balls) &&
               Time::Now() < restoreLimit)
            loop.Step(kFrame);
        const double settleUntil = Time::Now() + kSettleSeconds;
        while (Time::Now() < settleUntil) loop.Step(kFrame);
        result.liveBalls = static_cast<int>(spawner->ballList.size());
        const BuildProgress progress = CurrentBuildProgress(loop);
        result.piecesPlaced = progress.placed;
        result.pieceCount = progress.count;

        const PhysicsWorld* physics = PhysicsWorld::Current();
        if (!physics) {
            error = "the game runs no physics world";
            return result;
        }
        // The copy is taken here, after settling, so both sides start their timed frames from the
        // same positions and velocities.
        RawPhysicsMirror mirror(*physics);
        const float step = Time::FixedDelta();

        // The two sides take turns a second at a time, so a machine busy with other work slows
        // both alike.
        result.frames = static_cast<long>(seconds * 60 + 0.5);
        const double gameStart = Time::Now();
        // The last turn may be shorter: 2.5 s makes 150 frames, run as 60, 60 and 30.
        for (long done = 0; done < result.frames; done += kTurnFrames) {
            const long frames = std::min(kTurnFrames, result.frames - done);
            const auto gameBegin = std::chrono::steady_clock::now();
            for (long f = 0; f < frames; ++f) loop.Step(kFrame);
            result.gameWallSeconds += Elapsed(gameBegin);
            const auto rawBegin = std::chrono::steady_clock::now();
            for (long f = 0; f < frames; ++f) mirror.Frame(kFrame, step);
            result.rawWallSeconds += Elapsed(rawBegin);
        }
        // Both sides run the same frames, so this one figure serves for the game's speed and the
        // raw speed.
        result.gameSeconds = Time::Now() - gameStart;
        for (const Ref<Ball>& ball : spawner->ballList)
            if (ball && ball->rb && glm::length(ball->rb->velocity()) > kCrawl) ++result.rollingBalls;
        result.rawBodies = mirror.dynamicBodies();
        result.rawOthers = mirror.otherObjects();
        result.rawRespawns = mirror.respawns();
    }
    return result;
}

}  // namespace rollworks
