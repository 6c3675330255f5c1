// The game scene as rollworks plays it: the real content (materials, build layouts, templates,
// balance data) and assets/scenes/game.json loaded into a live loop with the frame systems the
// app runs, in a fresh data folder, so every test starts as a first launch does.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/SceneFile.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshHolder.h"
#include "engine/services/Analytics.h"
#include "engine/ui/UiRect.h"
#include "game/balls/Ball.h"
#include "game/core/PlayerData.h"
#include "game/core/ScoreManager.h"
#include "game/economy/InteractableButton.h"
#include "game/input/DragAndDropPad.h"
#include "game/track/BuildPiece.h"
#include "support/LoopFixture.h"
#include "support/RealGame.h"
#include "support/SaveFolder.h"

namespace rollworks::testing {

inline const std::string& kAssets = kGameAssets;

class GameSceneTest : public LoopFixture {
protected:
    GameSceneTest() { Input::SetScreenSize({1080, 1920}); }
    void TearDown() override {
        LoopFixture::TearDown();
        Analytics::SetBackend(nullptr);
    }

    // Loads the scene; false (with the loader's message as a test failure) when it does not.
    bool Load() {
        Scene::SetActive(scene);
        const SceneLoadResult result = SceneFile::Load(kAssets + "/scenes/game.json", *scene, GameTemplates());
        EXPECT_TRUE(result.ok()) << result.error.ToString();
        return result.ok();
    }

    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // The save of a player who has played before: no unboxing due, the tutorial done.
    static void ReturnVisit() {
        PlayerData::NewGame();
        PlayerData::Get()->showUnboxing = false;
        PlayerData::Get()->tutoDone = true;
    }

    // Presses on the pad and moves across the screen in `steps` frames to a point on the
    // surface of the highlighted place (a vertex of its first frag with a mesh), where the
    // pointer stays down (`pointer`). False when no place is highlighted.
    bool DragOntoHighlightedPlace(const DragAndDropPad& pad, const UiRect& padRect, int steps) {
        const BuildPiece* target = pad.highlightedPiece.get();
        if (!target) return false;
        std::optional<glm::vec3> onTarget;
        for (const Ref<Node>& frag : target->childrenFrags) {
            const auto* holder = frag ? frag->GetComponent<MeshHolder>() : nullptr;
            const Mesh* mesh = holder ? holder->GetMesh() : nullptr;
            if (!mesh || mesh->vertices.empty()) continue;
            onTarget = frag->TransformPoint(mesh->vertices[mesh->vertices.size() / 2].position);
            break;
        }
        if (!onTarget) return false;
        const glm::vec3 projected = Camera::Main()->WorldToScreenPoint(*onTarget, Input::ScreenSize());
        const glm::vec2 from = padRect.screenBox().center(), to{projected.x, projected.y};
        input.PointerDown(from);
        Frames(1);
        for (int step = 1; step <= steps; ++step) {
            pointer = from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps));
            input.PointerMove(pointer);
            Frames(1);
        }
        return true;
    }
    void LetGo() {
        input.PointerUp(pointer);
        Wait(0.5f);
    }

    // The node of that name anywhere in the scene, inactive ones included (names of the
    // interface and of the managers are unique).
    Node* Named(const std::string& name) const { return FindNamed(*scene, name); }
    template <class T>
    T* On(const std::string& name) const {
        Node* node = Named(name);
        return node ? node->GetComponent<T>() : nullptr;
    }

    // With money enough, buys a brick and waits until its copy is on the pad; the pad, or
    // nullptr (with a test failure) when the controls or the copy are missing.
    DragAndDropPad* BuyABrick() {
        auto* pad = scene->FindFirst<DragAndDropPad>(true);
        auto* bricks = Named("AddBrickButton");
        auto* purchase = bricks ? bricks->GetComponent<InteractableButton>() : nullptr;
        EXPECT_TRUE(pad && purchase && ScoreManager::Instance);
        if (!pad || !purchase || !ScoreManager::Instance) return nullptr;
        ScoreManager::Instance->IncreaseScore(10000);
        Frames(1);
        purchase->Click();
        Frames(30);
        EXPECT_TRUE(pad->currentPiece) << "the bought brick waits on the pad";
        return pad->currentPiece ? pad : nullptr;
    }

    // The balls the player sees, without the lap-measuring one.
    std::vector<Ball*> PlayBalls() const {
        std::vector<Ball*> balls;
        for (Ball* ball : scene->FindAll<Ball>())
            if (ball->node().tag() != "MeasurePathBall") balls.push_back(ball);
        return balls;
    }

    glm::vec2 pointer{0, 0};
    SaveFolder folder;
    AppFrameSystems systems{loop};
};

}  // namespace rollworks::testing
