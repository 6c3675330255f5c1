// A component that receives the lifecycle hooks and owns timed tasks.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace rollworks {

class Collider;

class Behaviour : public Component {
public:
    Behaviour() = default;
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    // Enabling or disabling runs the enable or disable hook when the node is active.
    void SetEnabled(bool enabled);
    // Enabled and on a node that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lower values run their hooks first; classes that must run early override this.
    virtual int ExecutionOrder() const { return 0; }

    // Runs the task's body up to its first wait, synchronously, and returns a handle to it.
    // A behaviour whose node is inactive cannot start tasks: the body never runs.
    TaskHandle StartTask(Task task);
    // Ends the task for good; a handle of a finished or stopped task is ignored.
    void StopTask(TaskHandle& handle);
    void StopAllTasks();

    // Lifecycle hooks, called by the scene. A subclass that overrides one replaces the base
    // class's hook and calls it explicitly when it wants it too.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnTriggerEntry(Collider&) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnPause(bool) {}

private:
    friend class Scene;
    friend class Lifecycle;

    bool enabled_ = true;
    bool created_ = false;    // the creation hook has run
    bool enableRan_ = false;  // the enable hook ran and no disable hook since
    bool started_ = false;    // the start hook has run
    bool startQueued_ = false;
    int order_ = 0;                    // ExecutionOrder(), read once at creation
    std::uint64_t sequence_ = 0;       // creation order, the tie-break among equal execution orders
    std::int64_t dispatchIndex_ = -1;  // position in the scene's frame dispatch list, -1 when absent
    std::vector<TaskHandle> tasks_;
};

}  // namespace rollworks
