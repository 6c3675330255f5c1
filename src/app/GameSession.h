// What a run of the game needs with or without a window: every component type registered,
// the asset folders and the data folder set, the materials loaded, the chosen scene built
// (again on each reload) with the geometry of the builds it shows, and the engine's frame systems that do not draw in
// the loop: the interface's events, physics, value animations, particles and trails, sound, cameras and animation
// controllers.
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "content/BuildGeometry.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/EffectSimulator.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiEventSystem.h"

namespace rollworks {

class GameSession {
public:
    GameSession();
    ~GameSession();

    // False with a one-line reason (naming the file and field) when content cannot be loaded.
    bool Start(const Options& options, std::string& error);
    FrameLoop& loop() { return loop_; }

private:
    std::unique_ptr<Scene> BuildScene(std::string& error);

    std::string sceneName_;
    TemplateLibrary templates_;
    // The systems outlive the loop that calls them; they run in this order in each phase
    // (the builds' geometry first, before physics and drawing may need it).
    BuildGeometry geometry_{templates_};
    AudioSystem audio_;
    UiEventSystem interfaceEvents_;
    PhysicsWorld physics_;
    TweenSystem tweens_;
    EffectSimulator effects_;
    AnimationSystem animations_;
    CameraSystem cameras_;
    FrameLoop loop_;
};

}  // namespace rollworks
