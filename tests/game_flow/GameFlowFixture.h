// The progression's scene (tests/track_progression) with the two flows added as the game
// authors them: an unboxing half holding the unboxing state manager, a gameplay half, the
// unboxing canvas, and the flow and state managers; listeners note every flow switch and
// every initialization of the level set.
#pragma once

#include <vector>

#include "engine/ui/Canvas.h"
#include "game/flow/GameFlowManager.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/UnboxingStateManager.h"
#include "track_progression/ProgressionFixture.h"

namespace rollworks::testing {

using GameFlow = GameFlowManager::GameFlow;

class GameFlowTest : public ProgressionTest {
protected:
    // Builds the scene; the start hooks run with the first frame.
    void Build(bool skipUnboxingPhase = false) {
        world = MakeWorld(*scene, 2, 2, kDelay);
        world.manager->onInitialized.AddListener([this](Set* set) { initialized.push_back(set); });
        unboxingScene = &scene->CreateNode("Unboxing Scene");
        unboxingStates = &unboxingScene->CreateChild("Unboxing").AddComponent<UnboxingStateManager>();
        gameplayScene = &scene->CreateNode("Gameplay Scene");
        Node& canvasNode = scene->CreateNode("Unboxing Canvas");
        Canvas& canvas = canvasNode.AddComponent<Canvas>();

        Node& node = scene->CreateNode("Flow");
        node.SetActive(false);
        states = &node.AddComponent<GameStateManager>();
        flow = &node.AddComponent<GameFlowManager>();
        flow->skipUnboxingPhase = skipUnboxingPhase;
        flow->unboxingScene = unboxingScene;
        flow->gameplayScene = gameplayScene;
        flow->unboxingCanvas = canvas;
        node.SetActive(true);
        flow->onGameFlowChanged.Subscribe([this](Object* sender, const GameFlow& f) {
            EXPECT_EQ(sender, flow);
            flows.push_back(f);
        });
    }

    bool UnboxingCanvasActive() const { return flow->unboxingCanvas->node().activeSelf(); }

    Node* unboxingScene = nullptr;
    Node* gameplayScene = nullptr;
    UnboxingStateManager* unboxingStates = nullptr;
    GameStateManager* states = nullptr;
    GameFlowManager* flow = nullptr;
    std::vector<GameFlow> flows;
};

}  // namespace rollworks::testing
