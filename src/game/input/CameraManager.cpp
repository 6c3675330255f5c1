/*
 * Runs two independent jobs. A flow change announces the start of a transition and switches the
 * virtual cameras; the frame hook then watches the brain until the new camera has settled and
 * announces the end. Meanwhile each initialized set gets a listener that, on a change of its
 * current item, starts a task easing the gameplay lens to the new build's size.
 */
#include "game/input/CameraManager.h"

#include <algorithm>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/track/Build.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"

namespace rollworks {

void CameraManager::OnCreate() {
    levelSetManager = node().scene().FindFirst<LevelSetManager>(true);
    if (gameFlowManager)
        flowConnection_ = gameFlowManager->onGameFlowChanged.Subscribe(
            [this](Object* sender, const GameFlow& flow) { GameFlowManager_onGameFlowChanged(sender, flow); });
    // The progression keeps its listeners for the whole scene, which may outlive this manager.
    if (levelSetManager)
        levelSetManager->onInitialized.AddListener([self = Ref<CameraManager>(this)](Set* set) {
            if (self) self->ChangeFovValue(set);
        });
}

void CameraManager::OnDisable() {
    if (gameFlowManager) gameFlowManager->onGameFlowChanged.Unsubscribe(flowConnection_);
    flowConnection_ = {};
}

void CameraManager::GameFlowManager_onGameFlowChanged(Object*, GameFlow flow) {
    currentFlow = flow;
    transitionBegan = true;
    // Listeners hear the start before the cameras switch, so activeVirtualCamera still holds the
    // previous one during this call.
    onTransitionChanged.Invoke(true, flow);
    // From the unboxing, far from the builds, play opens on its build at once: a blend would
    // show the interface over empty sky while the camera flies across.
    if (flow == GameFlow::Gameplay && brain) brain->CutToNextCamera();
    if (gameplayCam) gameplayCam->node().SetActive(flow == GameFlow::Gameplay);
    if (unboxingCam) unboxingCam->node().SetActive(flow == GameFlow::Unboxing);
    activeVirtualCamera = flow == GameFlow::Gameplay ? gameplayCam : unboxingCam;
}

void CameraManager::OnFrame() {
    if (!transitionBegan || !brain) return;
    const VirtualCamera* active = activeVirtualCamera.get();
    // Not blending is not enough: the brain may not have taken up the new camera yet, so that
    // camera must also be live. With no active camera the end is never reported.
    if (brain->IsBlending() || !active || !brain->IsLive(*active)) return;
    // Cleared before the call, so a listener that starts another flow change keeps its new
    // transition pending.
    transitionBegan = false;
    onTransitionChanged.Invoke(false, currentFlow);
}

void CameraManager::ChangeFovValue(Set* set) {
    if (!set) return;
    set->onCurrentItemChanged.AddListener([self = Ref<CameraManager>(this)](int, float, Build* build) {
        if (self && build) self->StartTask(self->COR_SetOrthoSize(build->GetFovValue()));
    });
}

Task CameraManager::COR_SetOrthoSize(float buildFOV) {
    if (!gameplayCam) co_return;
    // The build's view value is the orthographic size of the gameplay lens.
    const float start = gameplayCam->lens.orthographicSize;
    for (float t = 0; t < 1;) {
        // The camera may go away between frames, so it is checked again after each wait.
        if (!gameplayCam) co_return;
        t += Time::Delta() / ORTHO_SIZE_DURATION;
        // From 5 to 7, 0.25 s in, t is 0.5 and the size 6; the clamp stops a long last frame from
        // overshooting.
        gameplayCam->lens.orthographicSize = start + std::min(t, 1.0f) * (buildFOV - start);
        co_await NextFrame();
    }
}

void CameraManager::Reflect(Fields& f) {
    f("gameFlowManager", gameFlowManager);
    f("brain", brain);
    f("gameplayCam", gameplayCam);
    f("unboxingCam", unboxingCam);
    f("levelSetManager", levelSetManager);
    f("activeVirtualCamera", activeVirtualCamera);
    f("transitionBegan", transitionBegan);
    f("onTransitionChanged", onTransitionChanged);
    f("currentFlow", currentFlow);
}

}  // namespace rollworks
