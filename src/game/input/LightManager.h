// The scene lights of the two flows: when the change back to gameplay begins, the gameplay
// lights come on and the unboxing lights go off. The unboxing lights are never switched back
// on; the next unboxing comes with a scene reload that brings them back as authored.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/input/CameraManager.h"

namespace rollworks {

class Node;

class LightManager : public Behaviour {
public:
    // Authored.
    Ref<CameraManager> cameraManager;
    std::vector<Ref<Node>> unboxingSceneLights;
    std::vector<Ref<Node>> gameplaySceneLights;

    void OnTransitionChnagedCallback(bool v, CameraManager::GameFlow flow);

    void OnCreate() override;
    void OnDestroy() override;
    void Reflect(Fields& f) override;

private:
    Connection transitionConnection_;
};

}  // namespace rollworks
