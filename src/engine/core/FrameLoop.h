// Runs frames: input, pending starts, fixed physics steps from a scaled-time accumulator,
// frame hooks, tasks, late hooks, drawing and the freeing of destroyed objects, in that order.
// The engine modules above the core (physics, tweens, interface, cameras, drawing) plug in as
// frame systems.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"

namespace rollworks {

// A module that takes part in every frame. Each phase is called once per frame (the fixed
// ones once per fixed step), in the order the systems were added.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // After input is sampled, before any hook (the interface's event system).
    virtual void OnInput() {}
    // After every behaviour's physics step hook: advance the simulation by `dt`.
    virtual void OnSimulate(float /*dt*/) {}
    // After the simulation: deliver trigger entries.
    virtual void OnAfterSimulate() {}
    // After every frame hook, before the tasks resume (value animations).
    virtual void OnFrameUpdate() {}
    // After every late frame hook (cameras).
    virtual void OnLateUpdate() {}
    // Draw the frame.
    virtual void OnDraw() {}
    // The active scene is about to be unloaded or replaced.
    virtual void OnSceneUnloading(Scene&) {}
};

class FrameLoop {
public:
    using SceneFactory = std::function<std::unique_ptr<Scene>()>;

    FrameLoop();
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // The loop in use, or nullptr.
    static FrameLoop* Current();

    void AddSystem(FrameSystem& system);
    void RemoveSystem(FrameSystem& system);

    // Makes `scene` the running scene; its load hooks must have run (EndLoad).
    void SetScene(std::unique_ptr<Scene> scene);
    Scene* scene() const { return scene_.get(); }
    // The factory that builds the scene again for ReloadScene.
    void SetSceneFactory(SceneFactory factory) { factory_ = std::move(factory); }
    // Unloads the running scene at the end of this frame (its disable hooks run) and loads it
    // again from the factory at the start of the next frame. Static state is untouched.
    void ReloadScene() { reloadRequested_ = true; }

    // Runs one frame that took `realDelta` seconds of real time.
    void Step(float realDelta);
    // The application's pause hook: every active behaviour's OnPause.
    void SetPaused(bool paused);
    // Unloads the scene with its hooks (the end of the run).
    void Shutdown();

    // The most fixed steps one frame may run, so a slow frame cannot snowball.
    static constexpr int kMaxFixedStepsPerFrame = 20;

private:
    void RunFixedSteps();

    std::unique_ptr<Scene> scene_;
    SceneFactory factory_;
    std::vector<FrameSystem*> systems_;
    double accumulator_ = 0;
    bool reloadRequested_ = false;
    bool sceneMissing_ = false;
};

}  // namespace rollworks
