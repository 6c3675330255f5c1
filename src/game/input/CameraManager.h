// The cameras of the two flows: switches on the virtual camera of the flow that begins, tells
// when the camera blend of a flow change starts and when it is over, and moves the gameplay
// camera's view size to the value of each build.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "game/flow/GameFlowManager.h"

namespace rollworks {

class CameraBrain;
class LevelSetManager;
class Set;
class VirtualCamera;

class CameraManager : public Behaviour {
public:
    using GameFlow = GameFlowManager::GameFlow;
    static constexpr float ORTHO_SIZE_DURATION = 0.5f;  // seconds

    // Authored.
    Ref<GameFlowManager> gameFlowManager;
    Ref<CameraBrain> brain;
    Ref<VirtualCamera> gameplayCam;
    Ref<VirtualCamera> unboxingCam;

    Ref<LevelSetManager> levelSetManager;  // found in the creation hook
    Ref<VirtualCamera> activeVirtualCamera;
    bool transitionBegan = false;
    // True when a flow change starts, false once its blend has ended; with the flow.
    Signal<bool, GameFlow> onTransitionChanged;
    GameFlow currentFlow = GameFlow::Gameplay;

    void GameFlowManager_onGameFlowChanged(Object* sender, GameFlow flow);
    void ChangeFovValue(Set* set);

    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    Task COR_SetOrthoSize(float buildFOV);

    Connection flowConnection_;
};

}  // namespace rollworks
