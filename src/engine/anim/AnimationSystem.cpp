#include "engine/anim/AnimationSystem.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace rollworks {

void AnimationSystem::OnFrameUpdate() {
    Scene* scene = Scene::Active();
    if (!scene) return;
    // Events may switch nodes off or destroy controllers; walk references taken beforehand.
    std::vector<Ref<AnimationController>> controllers;
    for (AnimationController* controller : scene->FindAllTracked<AnimationController>())
        controllers.emplace_back(controller);
    for (const Ref<AnimationController>& ref : controllers)
        if (AnimationController* controller = ref.get(); controller && controller->isActiveAndEnabled())
            controller->Advance(Time::Delta());
}

}  // namespace rollworks
