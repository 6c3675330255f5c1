/*
 * Updates the enabled camera brains of the active scene, giving each real or game time according
 * to its own setting.
 */
#include "engine/camera/CameraSystem.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace rollworks {

void CameraSystem::OnLateUpdate() {
    Scene* scene = Scene::Active();
    if (!scene) return;
    for (CameraBrain* brain : scene->FindAllTracked<CameraBrain>())
        if (brain->enabled()) brain->UpdateBrain(brain->ignoreTimeScale ? Time::RealDelta() : Time::Delta());
}

}  // namespace rollworks
