/*
 * Sets the target frame rate at creation and enters Started at start, storing each state before
 * raising it so that listeners reading currentState see the new value.
 */
#include "game/flow/GameStateManager.h"

#include "engine/core/Time.h"

namespace rollworks {

void GameStateManager::OnCreate() {
    Singleton<GameStateManager>::OnCreate();
    Time::SetTargetFrameRate(TARGET_FRAME_RATE);
}

void GameStateManager::OnStart() {
    SetGameState(GameState::Started);
}

void GameStateManager::SetGameState(GameState state) {
    currentState = state;
    onGameStateChanged.Raise(this, state);
}

void GameStateManager::Reflect(Fields& f) {
    f("currentState", currentState);
}

}  // namespace rollworks
