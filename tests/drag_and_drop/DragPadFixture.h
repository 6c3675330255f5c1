// The drag pad in front of a build: a camera at (15, 1, 30) looking down -z, a build of three
// pieces on the x axis with piece 0 placed and a highlighted copy of piece 1 (frag boxes of
// size 2 around (12, 1, 0), (15, 1, 0) and (18, 1, 0.5)), a drag plane on its own layer held
// 40 units ahead of the camera (behind the build), and the pad's spawn point at (5, -3, 20).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/systems/StandardSystems.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"
#include "game/input/DragAndDropPad.h"
#include "track/TrackFixture.h"

namespace rollworks::testing {

class DragPadTest : public TrackTest {
protected:
    static constexpr glm::vec3 kSpawn{5, -3, 20};
    static constexpr glm::vec3 kTarget{15, 1, 0};  // the middle frag of the highlighted copy

    DragPadTest() {
        Input::SetScreenSize({1080, 1920});
        loop.AddSystem(systems);
        Load([&] {
            Node& cameraNode = scene->CreateNode("Main Camera");
            cameraNode.SetWorldPosition({15, 1, 30});
            camera = &cameraNode.AddComponent<Camera>();
            made = MakeBuild(*scene, {0, 0, 0}, 1);
            Node& planeNode = scene->CreateNode("Drag Plane");
            planeNode.SetLayer(Layers::Register("DragPlane"));
            plane = &planeNode.AddComponent<BoxCollider>();
            plane->SetSize({1000, 1000, 0.1f});
            Node& padNode = scene->CreateNode("Pad");
            pad = &padNode.AddComponent<DragAndDropPad>();
            Node& spawn = padNode.CreateChild("Spawn");
            spawn.SetWorldPosition(kSpawn);
            pad->spawnTransform = spawn;
            pad->planeCollider = plane;
            pad->hitlayer = {"DragPlane", BuildPiece::RAYCASTED_BUILD_PIECE_LAYER};
            pad->distanceZ = 40;
            pad->pieceDragSmoothing = 1000;  // the copy jumps to the hit point
            pad->returnDuration = 0.5f;
        });
        pad->onIsDraggingPieceChanged.AddListener([this](bool v) { heard.push_back(v ? "holding" : "let go"); });
        pad->onReachedCorrectPosition.AddListener([this] { heard.push_back("placed"); });
        pad->onSpawnedPiece.AddListener([this](BuildPiece* target) {
            heard.push_back("spawned");
            spawnedTargets.push_back(target);
        });
        made.build->LoadActivePieces(0);
    }
    void TearDown() override {
        TrackTest::TearDown();
        loop.RemoveSystem(systems);
    }

    // What the brick handler does on an add-brick purchase.
    void Offer() {
        pad->highlightedPiece = made.build->highlightedNextPiece;
        pad->CreatePiece(made.build->GetNextPiece());
    }
    BuildPiece* Highlighted() const { return pad->highlightedPiece.get(); }
    Node& Dragged() const { return pad->currentPiece->node(); }
    glm::vec2 Screen(glm::vec3 world) const {
        const glm::vec3 p = camera->WorldToScreenPoint(world, Input::ScreenSize());
        return {p.x, p.y};
    }
    // Picks the copy up and holds the pointer over `world` for one frame.
    void HoldOver(glm::vec3 world, float delta = 1.0f / 60.0f) {
        pad->ETR_GetCurrentPiece();
        input.PointerDown(Screen(world));
        Frames(1, delta);
    }
    void MoveTo(glm::vec3 world, float delta = 1.0f / 60.0f) {
        input.PointerMove(Screen(world));
        Frames(1, delta);
    }
    void Release(float delta = 1.0f / 60.0f) {
        input.PointerUp(Input::PointerPosition());
        Frames(1, delta);
    }
    static std::string Look(const BuildPiece* piece) { return piece->meshRenderers[0]->materials[0]; }

    StandardSystems systems{kInterfaceEvents};
    UiEventSystem& events = systems.events();
    Camera* camera = nullptr;
    TestBuild made;
    BoxCollider* plane = nullptr;
    DragAndDropPad* pad = nullptr;
    std::vector<std::string> heard;
    std::vector<BuildPiece*> spawnedTargets;
};

}  // namespace rollworks::testing
