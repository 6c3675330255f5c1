// The two flows of the one loaded scene, gameplay and the unboxing of a new set: decides at
// start which one runs, shows one half of the scene and hides the other, tells its listeners
// and starts the progression whenever gameplay begins.
#pragma once

#include <variant>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Signal.h"
#include "game/core/Singleton.h"

namespace rollworks {

class Canvas;
class LevelSetManager;
class UnboxingStateManager;

class GameFlowManager : public Singleton<GameFlowManager> {
public:
    enum class GameFlow { Gameplay = 0, Unboxing = 1 };

    // Development setting: no unboxing; gameplay starts 0.2 s after start.
    bool skipUnboxingPhase = false;
    GameFlow currentFlow = GameFlow::Gameplay;
    Ref<Node> unboxingScene;
    Ref<Node> gameplayScene;
    Ref<Canvas> unboxingCanvas;
    Ref<LevelSetManager> levelSetManager;            // found at creation
    Ref<UnboxingStateManager> unboxingStateManager;  // found at creation
    // Raised on every switch, with the manager as sender.
    Event<GameFlow> onGameFlowChanged;

    // The start decision: the unboxing runs when the save asks for it, and the request is
    // cleared as it begins, so a run cut short during the unboxing resumes in gameplay.
    void CheckForUnboxingPhase();
    void SetGameFlow(GameFlow flow);
    // Hiding takes the unboxing interface away at once and the unboxing scene a second later,
    // so the box, knife and pieces stay in view while the switch happens.
    void SetUnboxingSceneActive(bool v);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    Connection phaseFinished_;
};

}  // namespace rollworks

ROLLWORKS_ENUM_NAMES(rollworks::GameFlowManager::GameFlow, "Gameplay", "Unboxing");
