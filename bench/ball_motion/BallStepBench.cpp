// The ball's own physics step in path mode, and one simulated second of a build with 100 balls
// against the physics step alone for the same bodies.
#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/path/PathOwner.h"
#include "engine/path/VertexPath.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/systems/StandardSystems.h"
#include "game/balls/Ball.h"
#include "game/balls/BallTypeHandler.h"

namespace rollworks {
namespace {

// A flat closed loop of `radius` around the origin, 0.25 above the floor, as a ball's centre runs.
PathOwner& Loop(Scene& scene, float radius) {
    PathOwner& owner = scene.CreateNode("Loop").AddComponent<PathOwner>();
    owner.path.isClosed = true;
    const float handle = radius * 0.5523f;
    for (int i = 0; i < 4; ++i) {
        const float a = glm::half_pi<float>() * static_cast<float>(i);
        const glm::vec3 tangent(-std::sin(a), 0, std::cos(a));
        owner.path.anchors.push_back(
            {glm::vec3(radius * std::cos(a), 0.25f, radius * std::sin(a)), -handle * tangent, handle * tangent});
    }
    return owner;
}

RigidBody& Body(Scene& scene, glm::vec3 at) {
    Node& node = scene.CreateNode("Ball");
    node.SetWorldPosition(at);
    RigidBody& body = node.AddComponent<RigidBody>();
    node.AddComponent<SphereCollider>().SetRadius(0.25f);
    return body;
}

Ball& Steer(RigidBody& body) {
    BallTypeHandler& handler = body.node().AddComponent<BallTypeHandler>();
    Ball& ball = body.node().AddComponent<Ball>();
    ball.rb = body;
    ball.typeHandler = handler;
    ball.speed = 5;
    return ball;
}

struct World {
    World() {
        Time::Reset();
        TaskScheduler::Reset();
        Time::SetFixedDelta(0.02f);
        auto owned = std::make_unique<Scene>("Bench");
        scene = owned.get();
        loop.SetScene(std::move(owned));
        loop.AddSystem(systems);
    }
    ~World() {
        loop.Shutdown();
        loop.RemoveSystem(systems);
    }
    FrameLoop loop;
    StandardSystems systems{kPhysics};
    Scene* scene = nullptr;
};

void BallPathStep(benchmark::State& state) {
    World world;
    PathOwner& loop = Loop(*world.scene, 20);
    Ball& ball = Steer(Body(*world.scene, {20, 0.25f, 0.5f}));
    ball.SwitchPath(&loop, false);
    // The ball 0.1 units off the path and 0.1 units further along at each step, as a ball at
    // 5 units per second that the track keeps near its path.
    const VertexPath& path = *loop.GetVertexPath();
    std::vector<glm::vec3> steps;
    TimeOnPath scratch;
    for (float t = 0.001f; t < 0.998f; t += 0.1f / path.length())
        steps.push_back(path.GetPointAtTime(t, EndOfPathInstruction::Loop, PathPlacement::Identity(), scratch) +
                        glm::vec3(0, 0.1f, 0));
    RigidBody& body = *ball.rb;
    std::size_t i = 0;
    for (auto _ : state) {
        body.SetPosition(steps[i]);
        ball.OnPhysicsStep();
        if (++i == steps.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["vertices"] = static_cast<double>(path.NumPoints());
}
BENCHMARK(BallPathStep);

// Arg 1: every body is a ball steering along the loop; arg 0: the same bodies, only simulated.
void BuildSecond(benchmark::State& state) {
    const bool steered = state.range(0) == 1;
    World world;
    Node& floor = world.scene->CreateNode("Floor");
    floor.AddComponent<MeshCollider>().SetMesh({{-40, 0, -40}, {-40, 0, 40}, {40, 0, 40}, {40, 0, -40}},
                                               {0, 1, 2, 0, 2, 3});
    PathOwner& loop = Loop(*world.scene, 20);
    std::vector<RigidBody*> bodies;
    std::vector<glm::vec3> starts;
    for (int i = 0; i < 100; ++i) {
        const float a = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / 100.0f;
        starts.emplace_back(20 * std::cos(a), 0.25f, 20 * std::sin(a));
        RigidBody& body = Body(*world.scene, starts.back());
        if (steered) Steer(body).SwitchPath(&loop, false);
        bodies.push_back(&body);
    }
    for (auto _ : state) {
        // Every second starts from the same places: balls steered only by their direction
        // drift off a curve, and nothing here (no track, no lap) brings them back.
        state.PauseTiming();
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const float a = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / 100.0f;
            bodies[i]->SetPosition(starts[i]);
            bodies[i]->SetVelocity({-5 * std::sin(a), 0, 5 * std::cos(a)});
            if (steered) bodies[i]->node().GetComponent<Ball>()->followPath = true;
        }
        state.ResumeTiming();
        for (int i = 0; i < 50; ++i) world.loop.Step(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * 50 * 100);
    state.SetLabel(steered ? "100 balls steered" : "100 bodies, physics only");
}
BENCHMARK(BuildSecond)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rollworks
