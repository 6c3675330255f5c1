/*
 * A listener on the camera manager's transition signal swaps two groups of lights by activating
 * and deactivating their nodes; it is connected in OnCreate and removed in OnDestroy.
 */
#include "game/input/LightManager.h"

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"

namespace rollworks {

void LightManager::OnCreate() {
    if (cameraManager)
        transitionConnection_ = cameraManager->onTransitionChanged.AddListener(
            [this](bool v, CameraManager::GameFlow flow) { OnTransitionChnagedCallback(v, flow); });
}

void LightManager::OnDestroy() {
    if (cameraManager) cameraManager->onTransitionChanged.RemoveListener(transitionConnection_);
}

void LightManager::OnTransitionChnagedCallback(bool v, CameraManager::GameFlow flow) {
    // The end of a transition (v false) and transitions to other flows leave the lights alone.
    if (!v || flow != CameraManager::GameFlow::Gameplay) return;
    for (const Ref<Node>& light : gameplaySceneLights)
        if (light) light->SetActive(true);
    // This loop runs second, so a light listed in both groups ends up off.
    for (const Ref<Node>& light : unboxingSceneLights)
        if (light) light->SetActive(false);
}

void LightManager::Reflect(Fields& f) {
    f("cameraManager", cameraManager);
    f("unboxingSceneLights", unboxingSceneLights);
    f("gameplaySceneLights", gameplaySceneLights);
}

}  // namespace rollworks
