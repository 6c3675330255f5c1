/*
 * Logs the health of a long run, appending one line of key=value counts per minute of play.
 * Observe runs each frame: it compares the live balls with the saved record and adds to two
 * running totals, then returns early unless a line is due. Only then does Measure walk the whole
 * scene and ask the engine's systems for their counts, as that is too much work for each frame.
 */
#include "app/autoplay/SoakReport.h"

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Signal.h"
#include "engine/core/TaskScheduler.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/TweenSystem.h"
#include "game/balls/BallSpawnManager.h"
#include "game/balls/MergeAnimate.h"
#include "game/balls/RecordedBalls.h"
#include "game/core/ScoreManager.h"

namespace rollworks {

namespace {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void Walk(const Node& node, SoakReport::Health& health) {
    ++health.nodes;
    health.notFinite += !Finite(node.localPosition());
    for (const auto& child : node.children()) Walk(*child, health);
}

// The second field of statm is the resident size in pages: 5000 pages of 4096 bytes give 20000 KB.
// Where the file cannot be opened or read, the result is 0.
std::size_t ResidentKb() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    unsigned long size = 0, resident = 0;
    const int read = std::fscanf(statm, "%lu %lu", &size, &resident);
    std::fclose(statm);
    return read == 2 ? resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) / 1024 : 0;
}

}  // namespace

SoakReport::SoakReport(const std::filesystem::path& file) : out_(file, std::ios::app) {}

// notFinite adds up node positions, body velocities and the money, so a body with both a bad
// position and a bad velocity counts twice.
SoakReport::Health SoakReport::Measure(const Scene& scene) {
    Health health;
    health.residentKb = ResidentKb();
    health.tasks = TaskScheduler::RunningCount();
    health.listeners = LiveListenerCount();
    for (const auto& root : scene.roots()) Walk(*root, health);
    for (const RigidBody* body : scene.FindAll<RigidBody>(true)) health.notFinite += !Finite(body->velocity());
    if (const PhysicsWorld* world = PhysicsWorld::Current()) health.bodies = world->BodyCount();
    if (const TweenSystem* tweens = TweenSystem::Current()) health.tweens = tweens->ActiveCount();
    if (const ScoreManager* wallet = ScoreManager::Instance.get())
        health.notFinite += !std::isfinite(wallet->GetScore());
    if (const BallSpawnManager* balls = scene.FindFirst<BallSpawnManager>(true)) {
        for (const Ref<Ball>& ball : balls->ballList) health.liveBalls += ball ? 1 : 0;
        if (const auto saved = balls->LoadBuildBallData(balls->GetCurrentBuildIndex()))
            for (const auto& [type, count] : *saved) health.savedBalls += count;
    }
    return health;
}

bool SoakReport::BallsDisagreeWithRecord(const BallSpawnManager& balls, const MergeAnimate* merge) {
    const auto saved = balls.LoadBuildBallData(balls.GetCurrentBuildIndex());
    if (!saved) return false;
    // Summing into slots by type makes the order of the pairs irrelevant, and a type listed with
    // count 0 equals one not listed: {0: 3, 1: 0} matches {0: 3}. Types past the 16 slots are
    // dropped on both sides; a negative one turns into a huge index and is dropped too.
    std::array<int, 16> live{};
    for (const auto& [type, count] : RecordedBallCounts(balls.ballList, merge)) {
        const auto level = static_cast<std::size_t>(type);
        if (level < live.size()) live[level] += count;
    }
    std::array<int, 16> recorded{};
    for (const auto& [type, count] : *saved) {
        const auto level = static_cast<std::size_t>(type);
        if (level < recorded.size()) recorded[level] += count;
    }
    return live != recorded;
}

void SoakReport::Observe(const Scene& scene, double playSeconds) {
    // Searched again once a second while missing, as the scene may not have it yet.
    if (!balls_ && frames_++ % 60 == 0) {
        balls_ = scene.FindFirst<BallSpawnManager>(true);
        merge_ = scene.FindFirst<MergeAnimate>(true);
    }
    // Frames before finishedSpawning is set are left out of both totals, so the disagreeing frames
    // can be read as a share of those checked.
    if (const BallSpawnManager* balls = balls_.get(); balls && balls->finishedSpawning) {
        ++framesChecked_;
        framesDisagreeing_ += BallsDisagreeWithRecord(*balls, merge_.get());
    }
    if (playSeconds + 1e-6 < nextLine_) return;
    nextLine_ += 60;
    const Health h = Measure(scene);
    // The totals are not reset between lines, so the change from one line to the next shows that
    // minute's share. std::endl flushes, so lines already written survive if the process dies
    // later.
    out_ << "t=" << static_cast<long>(playSeconds) << " rss_kb=" << h.residentKb << " tasks=" << h.tasks
         << " listeners=" << h.listeners << " nodes=" << h.nodes << " bodies=" << h.bodies << " tweens=" << h.tweens
         << " balls=" << h.liveBalls << " saved_balls=" << h.savedBalls << " not_finite=" << h.notFinite
         << " frames_checked=" << framesChecked_ << " frames_disagreeing=" << framesDisagreeing_ << std::endl;
}

}  // namespace rollworks
