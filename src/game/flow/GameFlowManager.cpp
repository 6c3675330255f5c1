/*
 * Every switch of flow goes through SetGameFlow, whether it comes from the start decision, the end
 * of the unboxing phase or the G key. It stores the flow, switches the two scene halves, raises
 * the event and only then initializes the level sets. The managers it depends on are looked up at
 * creation, before the start decision uses them.
 */
#include "game/flow/GameFlowManager.h"

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/core/KorvaneUtils.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/flow/UnboxingStateManager.h"
#include "game/track/LevelSetManager.h"

namespace rollworks {

void GameFlowManager::OnCreate() {
    Singleton<GameFlowManager>::OnCreate();
    unboxingStateManager = node().scene().FindFirst<UnboxingStateManager>(true);
    levelSetManager = node().scene().FindFirst<LevelSetManager>(true);
    if (unboxingStateManager)
        phaseFinished_ = unboxingStateManager->onUnboxingPhaseFinished.Subscribe(
            [this](Object*, const std::monostate&) { SetGameFlow(GameFlow::Gameplay); });
}

void GameFlowManager::OnDisable() {
    // The subscribed lambda captures this, so the connection must not outlive the component's
    // active time.
    if (unboxingStateManager) unboxingStateManager->onUnboxingPhaseFinished.Unsubscribe(phaseFinished_);
}

void GameFlowManager::OnStart() {
    CheckForUnboxingPhase();
}

void GameFlowManager::CheckForUnboxingPhase() {
    if (skipUnboxingPhase) {
        KorvaneUtils::Delay(*this, 0.2f, [this] { SetGameFlow(GameFlow::Gameplay); });
    } else if (!SaveAndLoadManager::LoadShowUnboxing()) {
        SetGameFlow(GameFlow::Gameplay);
    } else {
        // The flow is switched before the flag is cleared, so listeners of this switch still find
        // the request in the save.
        SetGameFlow(GameFlow::Unboxing);
        SaveAndLoadManager::SaveShowUnboxing(false);
    }
}

// There is no test for an unchanged flow: setting Gameplay twice raises the event twice and calls
// Initialize twice.
void GameFlowManager::SetGameFlow(GameFlow flow) {
    currentFlow = flow;
    SetUnboxingSceneActive(flow == GameFlow::Unboxing);
    if (gameplayScene) gameplayScene->SetActive(flow == GameFlow::Gameplay);
    onGameFlowChanged.Raise(this, currentFlow);
    // Runs last, when the gameplay scene is already active and the listeners know the new flow.
    if (currentFlow == GameFlow::Gameplay && levelSetManager) levelSetManager->Initialize();
}

void GameFlowManager::SetUnboxingSceneActive(bool v) {
    if (v) {
        if (unboxingScene) unboxingScene->SetActive(true);
        return;
    }
    if (unboxingCanvas) unboxingCanvas->node().SetActive(false);
    KorvaneUtils::Delay(*this, 1, [this] {
        if (unboxingScene) unboxingScene->SetActive(false);
    });
}

void GameFlowManager::OnFrame() {
    if (Input::GetKeyDown(Key::G)) SetGameFlow(GameFlow::Gameplay);
}

void GameFlowManager::Reflect(Fields& f) {
    f("skipUnboxingPhase", skipUnboxingPhase);
    f("currentFlow", currentFlow);
    f("unboxingScene", unboxingScene);
    f("gameplayScene", gameplayScene);
    f("unboxingCanvas", unboxingCanvas);
    f.Method("CheckForUnboxingPhase", &GameFlowManager::CheckForUnboxingPhase);
    f.Method("SetUnboxingSceneActive", &GameFlowManager::SetUnboxingSceneActive);
}

}  // namespace rollworks
