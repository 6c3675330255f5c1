#include "engine/systems/StandardSystems.h"

#include "engine/core/Check.h"

namespace rollworks {
namespace {

template <typename System>
System& Made(std::optional<System>& system) {
    RW_CHECK(system.has_value());  // the program did not ask for this system
    return *system;
}

}  // namespace

StandardSystems::StandardSystems(unsigned which) {
    if (which & kAudio) audio_.emplace();
    if (which & kInterfaceEvents) events_.emplace();
    if (which & kPhysics) physics_.emplace();
    if (which & kTweens) tweens_.emplace();
    if (which & kEffects) effects_.emplace();
    if (which & kAnimations) animations_.emplace();
    if (which & kCameras) cameras_.emplace();
}

AudioSystem& StandardSystems::audio() {
    return Made(audio_);
}
UiEventSystem& StandardSystems::events() {
    return Made(events_);
}
PhysicsWorld& StandardSystems::physics() {
    return Made(physics_);
}
TweenSystem& StandardSystems::tweens() {
    return Made(tweens_);
}
EffectSimulator& StandardSystems::effects() {
    return Made(effects_);
}
AnimationSystem& StandardSystems::animations() {
    return Made(animations_);
}
CameraSystem& StandardSystems::cameras() {
    return Made(cameras_);
}

void StandardSystems::OnInput() {
    // Playback advances by the frame's real time before any press can start a sound, so a sound
    // started this frame begins from its start.
    if (audio_) audio_->OnInput();
    // Presses, drags and releases reach the interface before any hook of the frame runs.
    if (events_) events_->OnInput();
}

void StandardSystems::OnSimulate(float dt) {
    // After every behaviour's physics step hook, which set the forces of this step.
    if (physics_) physics_->OnSimulate(dt);
}

void StandardSystems::OnAfterSimulate() {
    // Trigger entries of the step just taken, before the step's tasks resume.
    if (physics_) physics_->OnAfterSimulate();
}

void StandardSystems::OnFrameUpdate() {
    // Value animations after the frame hooks that started or changed them, before tasks resume.
    if (tweens_) tweens_->OnFrameUpdate();
    // Animation clips after the tweens: a clip's pose is the last word on the values it keys.
    if (animations_) animations_->OnFrameUpdate();
}

void StandardSystems::OnLateUpdate() {
    // The canvases' layout once the late hooks have set this frame's texts and sizes.
    if (events_) events_->OnLateUpdate();
    // Particles and trails after the late hooks moved what emits them.
    if (effects_) effects_->OnLateUpdate();
    // The cameras follow (and blend between) targets where this frame's hooks left them.
    if (cameras_) cameras_->OnLateUpdate();
    // After the cameras: the listener stands where the main camera is this frame, not last frame.
    if (audio_) audio_->OnLateUpdate();
}

void StandardSystems::OnSceneUnloading(Scene& scene) {
    // A pointer held on the old scene's controls is let go.
    if (events_) events_->OnSceneUnloading(scene);
    // Animations of the old scene's objects end without touching them.
    if (tweens_) tweens_->OnSceneUnloading(scene);
}

}  // namespace rollworks
