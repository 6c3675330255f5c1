/*
 * Measures the time per ball and step in a small scene built for it: balls with the game's Ball
 * component run down a helix through trigger gates and fall on a trigger floor, which puts them
 * back at the top so the load stays steady. Gates and floor count into locals of RunHotLoop, which
 * runs the warm-up, notes the counters, times the remaining steps and reports the differences.
 */
#include "app/bench/HotLoop.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/path/PathOwner.h"
#include "engine/path/VertexPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/systems/StandardSystems.h"
#include "game/balls/Ball.h"

namespace rollworks {
namespace {

// Serves as both the fixed delta and the frame length, so frames and physics steps keep the same
// pace.
constexpr float kStep = 0.02f;
constexpr int kAnchors = 12;
constexpr float kTurns = 2;
// A drop of 8 units per turn keeps a ball that sinks under gravity between its steps nearer to
// its own turn than to the one below.
constexpr float kTop = 18;
constexpr float kBottom = 2;
constexpr float kPathLength = 60;
constexpr int kGates = 10;
constexpr float kBallRadius = 0.25f;

// A descending helix of two turns through 12 anchors, about 60 units long.
PathOwner& Helix(Scene& scene) {
    PathOwner& owner = scene.CreateNode("Helix").AddComponent<PathOwner>();
    owner.vertexSpacing = 0.2f;
    const float drop = kTop - kBottom;
    // Unrolled, a helix is the long side of a right triangle: length 60 and drop 16 leave
    // sqrt(3344), about 57.8 units, for the two turns, a radius of about 4.6.
    const float radius = std::sqrt(kPathLength * kPathLength - drop * drop) / (glm::two_pi<float>() * kTurns);
    const float segmentAngle = glm::two_pi<float>() * kTurns / (kAnchors - 1);
    // The handle length that makes a cubic follow a circular arc of this angle.
    const float handle = 4.0f / 3.0f * std::tan(segmentAngle / 4) * radius;
    const float segmentDrop = drop / (kAnchors - 1);
    for (int i = 0; i < kAnchors; ++i) {
        const float a = segmentAngle * static_cast<float>(i);
        // The horizontal part is the circle's tangent at this angle; the vertical part is a third
        // of the segment's drop, which makes the cubic descend at an even rate.
        const glm::vec3 along = handle * glm::vec3(-std::sin(a), 0, std::cos(a)) + glm::vec3(0, -segmentDrop / 3, 0);
        owner.path.anchors.push_back(
            {glm::vec3(radius * std::cos(a), kTop - segmentDrop * static_cast<float>(i), radius * std::sin(a)), -along,
             along});
    }
    return owner;
}

// Counts every ball that enters it.
class CountingGate : public Behaviour {
public:
    explicit CountingGate(std::uint64_t& entries) : entries_(entries) {}
    void OnTriggerEntry(Collider&) override { ++entries_; }

private:
    std::uint64_t& entries_;
};

// Puts a ball that lands on it back near the path's start, to follow the path again.
class RespawnFloor : public Behaviour {
public:
    RespawnFloor(glm::vec3 start, std::uint64_t& respawns) : start_(start), respawns_(respawns) {}
    void OnTriggerEntry(Collider& other) override {
        Ball* ball = other.node().GetComponent<Ball>();
        // Whatever is not a Ball with a body is left alone and not counted as a respawn.
        if (!ball || !ball->rb) return;
        std::uniform_real_distribution<float> offset(-0.2f, 0.2f);
        const glm::vec3 jitter(offset(random_), offset(random_), offset(random_));
        ball->rb->SetPosition(start_ + jitter);
        // Without this the ball would start the path again with the speed of its fall.
        ball->rb->SetVelocity(glm::vec3(0));
        ball->followPath = true;
        ++respawns_;
    }

private:
    glm::vec3 start_;
    std::uint64_t& respawns_;
    // The fixed seed gives the same sequence of offsets in each run.
    std::mt19937 random_{20261223};
};

}  // namespace

HotLoopResult RunHotLoop(int balls, long steps, long warmupSteps) {
    Time::Reset();
    TaskScheduler::Reset();
    Time::SetFixedDelta(kStep);
    FrameLoop loop;
    StandardSystems systems{kPhysics};
    PhysicsWorld& physics = systems.physics();
    loop.SetScene(std::make_unique<Scene>("HotLoop"));
    loop.AddSystem(systems);
    Scene& scene = *loop.scene();

    const int ballLayer = Layers::Register("HotLoopBalls");
    CollisionMatrix matrix = physics.collisionMatrix();
    // Balls pass through each other, so the time per ball holds no ball-to-ball contacts, whose
    // number would grow with crowding.
    matrix.Set(ballLayer, ballLayer, false);
    physics.SetCollisionMatrix(matrix);

    PathOwner& helix = Helix(scene);
    const std::shared_ptr<const VertexPath> path = helix.GetVertexPath();
    const PathPlacement placement = helix.GetPlacement();
    TimeOnPath scratch;
    auto pointAt = [&](float t) { return path->GetPointAtTime(t, EndOfPathInstruction::Stop, placement, scratch); };

    std::uint64_t gateEntries = 0;
    std::uint64_t respawns = 0;
    for (int g = 0; g < kGates; ++g) {
        // Tall and reaching down: a ball sinks up to a few units below its path by the end.
        Node& node = scene.CreateNode("Gate");
        // Gates stand at 0.05, 0.15 and so on up to 0.95 of the path. A box 6 high centred 2 below
        // the path reaches from 1 above it to 5 below, short of the next turn 8 lower.
        node.SetWorldPosition(pointAt((static_cast<float>(g) + 0.5f) / kGates) - glm::vec3(0, 2, 0));
        BoxCollider& box = node.AddComponent<BoxCollider>();
        box.SetSize({3, 6, 3});
        box.SetTrigger(true);
        node.AddComponent<CountingGate>(gateEntries);
    }
    Node& floor = scene.CreateNode("Floor");
    floor.SetWorldPosition({0, -1, 0});
    BoxCollider& floorBox = floor.AddComponent<BoxCollider>();
    floorBox.SetSize({80, 1, 80});
    floorBox.SetTrigger(true);
    floor.AddComponent<RespawnFloor>(pointAt(0), respawns);

    for (int i = 0; i < balls; ++i) {
        // Spread along the path, so the gates and the floor see a steady stream.
        Node& node = scene.CreateNode("Ball");
        node.SetLayer(ballLayer);
        // With 10 balls the path times are 0, 0.09 and so on up to 0.81; the last tenth starts
        // empty.
        node.SetWorldPosition(pointAt(0.9f * static_cast<float>(i) / static_cast<float>(balls)));
        RigidBody& body = node.AddComponent<RigidBody>();
        node.AddComponent<SphereCollider>().SetRadius(kBallRadius);
        Ball& ball = node.AddComponent<Ball>();
        ball.rb = body;
        ball.speed = 6;
        ball.minVelocity = 2;
        ball.maxVelocity = 10;
        ball.SwitchPath(&helix, false);
    }

    for (long s = 0; s < warmupSteps; ++s) loop.Step(kStep);
    // The counters run on from the warm-up, so the timed share is found by subtraction.
    const std::uint64_t gatesBefore = gateEntries;
    const std::uint64_t respawnsBefore = respawns;
    const auto begin = std::chrono::steady_clock::now();
    for (long s = 0; s < steps; ++s) loop.Step(kStep);
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - begin;

    HotLoopResult result;
    result.balls = balls;
    result.steps = steps;
    // 1000 balls over 500 steps in 1,000,000 microseconds give 2; with no balls or no steps the
    // result is 0 instead of a division by zero.
    result.microsPerBallStep = balls > 0 && steps > 0 ? elapsed.count() / (static_cast<double>(balls) * steps) : 0;
    result.gateEntries = gateEntries - gatesBefore;
    result.respawns = respawns - respawnsBefore;
    result.pathLength = path->length();
    loop.Shutdown();
    // The systems are declared after the loop and so destroyed before it; they are taken out while
    // both are still alive.
    loop.RemoveSystem(systems);
    return result;
}

std::string HotLoopLine(const HotLoopResult& r) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "hotloop balls=%d steps=%ld us_per_ball_step=%.3f gates=%llu respawns=%llu path=%.1f", r.balls,
                  r.steps, r.microsPerBallStep, static_cast<unsigned long long>(r.gateEntries),
                  static_cast<unsigned long long>(r.respawns), r.pathLength);
    return line;
}

std::vector<long> BenchBallCounts(const std::optional<long>& asked) {
    // A count asked for replaces the whole series, zero included.
    if (asked) return {*asked};
    return {10, 100, 1000};
}

}  // namespace rollworks
