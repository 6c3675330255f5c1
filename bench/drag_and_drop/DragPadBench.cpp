// The drag pad's frame update while the player drags a piece: the drag plane moved before the
// camera, one ray against the hit layers among many other colliders, the target's colour and
// the smoothed follow; and the same frame with an empty pad, which only moves the plane.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/input/DragAndDropPad.h"
#include "game/track/BuildPiece.h"
#include "game/track/TrackComponents.h"

namespace rollworks {
namespace {

// A camera at (0, 0, 30) looking down -z at a grid of `pieces` solid boxes (the placed pieces,
// off the hit layers), the highlighted copy of one more piece at the origin, the drag plane
// and a pad holding the dragged copy with the pointer over the target.
struct DragScene {
    Scene scene{"bench"};
    PhysicsWorld world;
    ScriptedInput input;
    DragAndDropPad* pad = nullptr;

    explicit DragScene(int pieces, bool loaded) {
        // Copies are made by type name.
        RegisterPhysicsComponents();
        RegisterTrackComponents();
        Scene::SetActive(&scene);
        Input::SetScreenSize({1080, 1920});
        Input::SetSource(&input);
        Time::Reset();
        Node& cameraNode = scene.CreateNode("Main Camera");
        cameraNode.SetWorldPosition({0, 0, 30});
        const Camera& camera = cameraNode.AddComponent<Camera>();
        for (int i = 0; i < pieces; ++i) {
            Node& solid = scene.CreateNode("Placed");
            solid.SetWorldPosition({static_cast<float>(i % 20) * 3 - 30, static_cast<float>(i / 20) * 3 - 30, -2});
            solid.AddComponent<BoxCollider>();
        }
        Node& plane = scene.CreateNode("Plane");
        plane.SetLayer(Layers::Register("DragPlane"));
        BoxCollider& planeBox = plane.AddComponent<BoxCollider>();
        planeBox.SetSize({1000, 1000, 0.1f});

        Node& original = scene.CreateNode("Piece");
        original.SetActive(false);
        BuildPiece& piece = original.AddComponent<BuildPiece>();
        piece.correctPositionMaterial = "Green";
        piece.incorrectPositionMaterial = "Red";
        for (int f = 0; f < 3; ++f) {
            Node& frag = original.CreateChild("Frag" + std::to_string(f));
            frag.SetTag(BuildPiece::FRAG_TAG);
            frag.SetLocalPosition({static_cast<float>(f) * 2 - 2, 0, 0});
        }
        piece.Initialize();

        Node& padNode = scene.CreateNode("Pad");
        pad = &padNode.AddComponent<DragAndDropPad>();
        Node& spawn = padNode.CreateChild("Spawn");
        spawn.SetWorldPosition({0, -10, 20});
        pad->spawnTransform = spawn;
        pad->planeCollider = planeBox;
        pad->hitlayer = {"DragPlane", BuildPiece::RAYCASTED_BUILD_PIECE_LAYER};
        pad->distanceZ = 40;
        if (loaded) {
            BuildPiece* target = piece.MakeRaycastedCopy(true);
            target->node().SetActive(true);
            target->SetTRS(piece.GetTRS());
            pad->highlightedPiece = target;
            pad->CreatePiece(&piece);
            pad->ETR_GetCurrentPiece();
        }
        const glm::vec3 aim = camera.WorldToScreenPoint({0, 0, 0}, Input::ScreenSize());
        input.PointerDown({aim.x, aim.y});
        Input::BeginFrame();
        Time::BeginFrame(1.0f / 60.0f);
    }
    ~DragScene() {
        Input::SetSource(nullptr);
        Input::Reset();
        scene.Unload();
        Scene::SetActive(nullptr);
    }
};

void BM_PadFrameDragging(benchmark::State& state) {
    DragScene drag(static_cast<int>(state.range(0)), true);
    for (auto _ : state) drag.pad->OnFrame();
    if (!drag.pad->isInCorrectPosition) state.SkipWithError("the ray missed the target");
}
BENCHMARK(BM_PadFrameDragging)->Arg(0)->Arg(400);

void BM_PadFrameEmpty(benchmark::State& state) {
    DragScene drag(static_cast<int>(state.range(0)), false);
    for (auto _ : state) drag.pad->OnFrame();
}
BENCHMARK(BM_PadFrameEmpty)->Arg(0)->Arg(400);

}  // namespace
}  // namespace rollworks

BENCHMARK_MAIN();
