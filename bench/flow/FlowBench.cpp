// The unboxing's busiest moments: the climax, when the set's pieces fall out of the box onto the
// floor volume, glide to their slots and settle while their labels turn to the camera; and the
// view camera's widening, which asks whether both markers are on screen every physics step.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderModule.h"
#include "engine/render/TextLabel.h"
#include "engine/systems/StandardSystems.h"
#include "engine/tween/TweenSystem.h"
#include "game/flow/AlignSetPieces.h"
#include "game/flow/FlowComponents.h"
#include "game/flow/GridCreator.h"
#include "game/flow/SetPiece.h"
#include "game/flow/SpawnSetPieces.h"
#include "game/flow/UnboxingCamsHandler.h"

namespace rollworks {
namespace {

GridCreator& Grid(Scene& scene, const std::string& name, glm::vec3 start, int columns, int rows, float spacing) {
    Node& startNode = scene.CreateNode(name + " Start");
    startNode.SetWorldPosition(start);
    GridCreator& grid = scene.CreateNode(name).AddComponent<GridCreator>();
    grid.gridBoxData.gridConrdinates = {columns, rows};
    grid.gridBoxData.startPosition = startNode;
    grid.gridBoxData.xoffset = spacing;
    grid.gridBoxData.yoffset = spacing;
    return grid;
}

// A whole climax: `pieces` pieces spawned in a box grid 3 units up fall onto a ground through
// the floor volume and settle on its slots; 3 s of frames at 60 per second.
void BM_UnboxingClimax(benchmark::State& state) {
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterFlowComponents();
    const int pieces = static_cast<int>(state.range(0));
    const int side = 1 + static_cast<int>(std::sqrt(static_cast<float>(pieces - 1)));
    Scene store("Templates", false);
    Node& templ = store.CreateNode("Piece");
    templ.AddComponent<RigidBody>();
    templ.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    SetPiece& piece = templ.AddComponent<SetPiece>();
    piece.moveDuration = 0.5f;
    piece.floorDrag = 8;
    piece.changeDragDelay = 0.1f;
    piece.dragChangeDuration = 0.2f;
    piece.numberOfPieceText = templ.CreateChild("Label").AddComponent<TextLabel>();
    int frames = 0;

    for (auto _ : state) {
        state.PauseTiming();
        Time::Reset();
        TaskScheduler::Reset();
        Input::SetScreenSize({1080, 1920});
        FrameLoop loop;
        StandardSystems systems{kTweens | kPhysics};
        loop.AddSystem(systems);
        auto owned = std::make_unique<Scene>("Climax");
        Scene& scene = *owned;
        loop.SetScene(std::move(owned));
        Node& cameraNode = scene.CreateNode("Camera");
        cameraNode.AddComponent<Camera>();
        cameraNode.SetWorldPosition({0, 6, 12});
        Node& ground = scene.CreateNode("Ground");
        ground.SetWorldPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({200, 1, 200});
        Node& volume = scene.CreateNode("Floor Volume");
        volume.SetActive(false);
        volume.SetWorldPosition({0, 0.5f, 0});
        BoxCollider& trigger = volume.AddComponent<BoxCollider>();
        trigger.SetSize({200, 1, 200});
        trigger.SetTrigger(true);
        volume.AddComponent<AlignSetPieces>().floorGrid = Grid(scene, "Floor Grid", {20, 0.25f, 0}, side, side, 1.5f);
        volume.SetActive(true);
        Node& spawnerNode = scene.CreateNode("Spawner");
        spawnerNode.SetActive(false);
        SpawnSetPieces& spawner = spawnerNode.AddComponent<SpawnSetPieces>();
        spawner.boxGrid = Grid(scene, "Box Grid", {0, 3, 0}, side, side, 1);
        spawner.rotationParent = scene.CreateNode("Upright");
        spawnerNode.SetActive(true);
        spawner.setPieceTemplates.assign(static_cast<std::size_t>(pieces), Ref<SetPiece>(piece));
        state.ResumeTiming();

        spawner.SpawnPieces();
        for (int f = 0; f < 180; ++f) loop.Step(1.0f / 60.0f);
        frames += 180;

        state.PauseTiming();
        loop.Shutdown();
        loop.RemoveSystem(systems);
        TaskScheduler::Reset();
        state.ResumeTiming();
    }
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UnboxingClimax)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

// One physics step of the widening with both markers off screen: two frustum tests and a
// wider field of view.
void BM_FieldOfViewWideningStep(benchmark::State& state) {
    Input::SetScreenSize({1080, 1920});
    Scene scene("Widening");
    Scene::SetActive(&scene);
    scene.CreateNode("Main Camera").AddComponent<Camera>();
    VirtualCamera& view = scene.CreateNode("View Camera").AddComponent<VirtualCamera>();
    Node& node = scene.CreateNode("Cams");
    node.SetActive(false);
    UnboxingCamsHandler& cams = node.AddComponent<UnboxingCamsHandler>();
    cams.setPieceViewCamera = view;
    for (float x : {-50.0f, 50.0f}) {
        Node& marker = scene.CreateNode("Marker");
        marker.SetWorldPosition({x, 0, 10});  // behind the camera: never on screen
        marker.AddComponent<MeshHolder>().mesh = PrimitiveMesh::LibraryName(PrimitiveType::Sphere);
        cams.fovBalls.emplace_back(marker.AddComponent<MeshRenderer>());
    }
    cams.fovChangeSpeed = 0;  // keeps the lens as it is, so every step does the same work
    node.SetActive(true);
    cams.fixFov = true;
    for (auto _ : state) {
        cams.OnPhysicsStep();
        benchmark::DoNotOptimize(view.lens.fieldOfView);
    }
    scene.Unload();
    Scene::SetActive(nullptr);
}
BENCHMARK(BM_FieldOfViewWideningStep);

}  // namespace
}  // namespace rollworks

BENCHMARK_MAIN();
