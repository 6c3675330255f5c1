// The engine's standard frame systems, owned in one place and run in one order. FrameLoop::Step
// decides the phases; this class decides, inside each phase, which standard system runs before
// which (StandardSystems.cpp, one line and one reason per call). The game, the benches and the
// test fixtures all add this one FrameSystem rather than the systems one by one, so they cannot
// drift into orders of their own.
//
// A program that needs fewer systems names them (a bench of the physics alone); the ones it
// names still run in the same order. A content system that prepares what physics and drawing
// read (the builds' geometry) is added to the loop before this one, so it runs first in every
// phase.
#pragma once

#include <optional>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/EffectSimulator.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiEventSystem.h"

namespace rollworks {

// One bit per standard system, for programs that run only some of them.
enum StandardSystem : unsigned {
    kAudio = 1u << 0,
    kInterfaceEvents = 1u << 1,
    kPhysics = 1u << 2,
    kTweens = 1u << 3,
    kEffects = 1u << 4,
    kAnimations = 1u << 5,
    kCameras = 1u << 6,
    kAllStandardSystems = (1u << 7) - 1,
};

class StandardSystems : public FrameSystem {
public:
    // Makes the systems named in `which`; the physics world and the tween system become the
    // current ones.
    explicit StandardSystems(unsigned which = kAllStandardSystems);
    StandardSystems(const StandardSystems&) = delete;
    StandardSystems& operator=(const StandardSystems&) = delete;

    // Each system, for a program that made it.
    AudioSystem& audio();
    UiEventSystem& events();
    PhysicsWorld& physics();
    TweenSystem& tweens();
    EffectSimulator& effects();
    AnimationSystem& animations();
    CameraSystem& cameras();

    void OnInput() override;
    void OnSimulate(float dt) override;
    void OnAfterSimulate() override;
    void OnFrameUpdate() override;
    void OnLateUpdate() override;
    void OnSceneUnloading(Scene& scene) override;

private:
    // Made in this order, freed in the reverse one.
    std::optional<AudioSystem> audio_;
    std::optional<UiEventSystem> events_;
    std::optional<PhysicsWorld> physics_;
    std::optional<TweenSystem> tweens_;
    std::optional<EffectSimulator> effects_;
    std::optional<AnimationSystem> animations_;
    std::optional<CameraSystem> cameras_;
};

}  // namespace rollworks
