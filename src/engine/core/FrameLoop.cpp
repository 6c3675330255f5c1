/*
 * Step drives the running scene and the added systems through a frame, while RunFixedSteps turns
 * accumulated scaled time into equal physics steps and leaves the remainder for the next frame.
 * Scenes change only through SetScene, which Step's reload and Shutdown also use. Systems are held
 * as plain pointers, so one must be removed before it is destroyed.
 */
#include "engine/core/FrameLoop.h"

#include <algorithm>

#include "engine/core/Check.h"
#include "engine/core/Input.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"

namespace rollworks {
namespace {
FrameLoop* current = nullptr;
}

FrameLoop::FrameLoop() {
    current = this;
}

FrameLoop::~FrameLoop() {
    Shutdown();
    if (current == this) current = nullptr;
}

FrameLoop* FrameLoop::Current() {
    return current;
}

void FrameLoop::AddSystem(FrameSystem& system) {
    // A system added twice would run each of its phases twice a frame.
    if (!RW_CHECK(std::find(systems_.begin(), systems_.end(), &system) == systems_.end())) return;
    systems_.push_back(&system);
}

void FrameLoop::RemoveSystem(FrameSystem& system) {
    std::erase(systems_, &system);
}

void FrameLoop::SetScene(std::unique_ptr<Scene> scene) {
    // A scene still loading has not run its creation hooks; the loop would run its frames anyway.
    RW_CHECK(!scene || !scene->loading());
    if (scene_) {
        // Systems are told first, while the scene's nodes still exist, so they can let go of what
        // they hold in it.
        for (FrameSystem* system : systems_) system->OnSceneUnloading(*scene_);
        scene_->Unload();
    }
    scene_ = std::move(scene);
    Scene::SetActive(scene_.get());
}

void FrameLoop::Step(float realDelta) {
    // Without a factory the flag stays set and frames run with no scene.
    if (sceneMissing_ && factory_) {
        SetScene(factory_());
        sceneMissing_ = false;
    }
    Time::BeginFrame(realDelta);
    Input::BeginFrame();
    for (FrameSystem* system : systems_) system->OnInput();
    if (scene_) scene_->FlushPendingStarts();
    accumulator_ += Time::Delta();
    RunFixedSteps();
    if (scene_) {
        // Flushed again because the fixed steps may have added behaviours since the first flush.
        scene_->FlushPendingStarts();
        scene_->DispatchFrame();
    }
    for (FrameSystem* system : systems_) system->OnFrameUpdate();
    TaskScheduler::ResumeFrameTasks();
    if (scene_) scene_->DispatchLateFrame();
    for (FrameSystem* system : systems_) system->OnLateUpdate();
    for (FrameSystem* system : systems_) system->OnDraw();
    if (scene_) scene_->FreeDestroyed();
    if (reloadRequested_) {
        reloadRequested_ = false;
        SetScene(nullptr);
        sceneMissing_ = true;
    }
}

void FrameLoop::RunFixedSteps() {
    const double step = Time::FixedDelta();
    int steps = 0;
    while (accumulator_ >= step) {
        // With a step of 0.02, 0.05 seconds runs two steps and keeps 0.01; 0.5 seconds is 25
        // steps, so 20 run and the rest is dropped.
        if (++steps > kMaxFixedStepsPerFrame) {
            accumulator_ = 0;  // drop the backlog rather than fall further behind
            break;
        }
        accumulator_ -= step;
        Time::BeginFixedStep();
        if (scene_) scene_->DispatchPhysicsStep();
        for (FrameSystem* system : systems_) system->OnSimulate(static_cast<float>(step));
        for (FrameSystem* system : systems_) system->OnAfterSimulate();
        TaskScheduler::ResumeFixedStepTasks();
        Time::EndFixedStep();
    }
}

void FrameLoop::SetPaused(bool paused) {
    if (scene_) scene_->DispatchPause(paused);
}

void FrameLoop::Shutdown() {
    if (scene_) SetScene(nullptr);
}

}  // namespace rollworks
