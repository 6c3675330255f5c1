// Fixes the frame rate as early as any behaviour runs and announces that the game has started.
#pragma once

#include "engine/core/Reflect.h"
#include "engine/core/Signal.h"
#include "game/core/Singleton.h"

namespace rollworks {

class GameStateManager : public Singleton<GameStateManager> {
public:
    enum class GameState { Started = 0, Paused = 1, Ended = 2 };
    static constexpr int TARGET_FRAME_RATE = 60;

    GameState currentState = GameState::Started;
    // Raised whenever the state is set, with the manager as sender.
    Event<GameState> onGameStateChanged;

    void SetGameState(GameState state);

    int ExecutionOrder() const override { return -10; }
    void OnCreate() override;
    void OnStart() override;
    void Reflect(Fields& f) override;
};

}  // namespace rollworks

ROLLWORKS_ENUM_NAMES(rollworks::GameStateManager::GameState, "Started", "Paused", "Ended");
