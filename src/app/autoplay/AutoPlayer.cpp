#include "app/autoplay/AutoPlayer.h"

#include "engine/core/Scene.h"

namespace rollworks {

void AutoPlayer::BeforeFrame(const Scene* scene, float realDelta) {
    if (scene != scene_) {
        // A new scene: a press held on the old one must not carry over to it.
        finger_.LiftIfDown();
        scene_ = scene;
    }
    screen_.Look(scene);
    if (scene && finger_.Idle()) strategy_.Decide(*scene, screen_, finger_, report_.time());
    finger_.Step(realDelta);
}

void AutoPlayer::AfterFrame(const Scene* scene) {
    if (!scene) return;
    screen_.Look(scene);
    report_.Observe(*scene, screen_);
}

}  // namespace rollworks
