#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/Check.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/TaskScheduler.h"

namespace rollworks {

Behaviour::~Behaviour() {
    StopAllTasks();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the scene is told, so code run by that call already sees the new state.
    enabled_ = enabled;
    node().scene().OnBehaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && node().activeInHierarchy();
}

TaskHandle Behaviour::StartTask(Task task) {
    // A task outlives nothing: its owner's deactivation stops it, so one started on an inactive
    // or destroyed owner would never run.
    if (!RW_CHECK(!IsDestroyed() && node().activeInHierarchy())) return {};
    // Forget finished tasks now and then, so the list does not grow with every task ever run.
    if (tasks_.size() >= 16 && tasks_.size() == tasks_.capacity())
        std::erase_if(tasks_, [](const TaskHandle& handle) { return !handle.IsRunning(); });
    TaskHandle handle = TaskScheduler::Start(*this, std::move(task));
    if (handle.IsRunning()) tasks_.push_back(handle);
    return handle;
}

void Behaviour::StopTask(TaskHandle& handle) {
    TaskScheduler::Stop(handle);
    handle = {};
}

void Behaviour::StopAllTasks() {
    std::vector<TaskHandle> tasks;
    // Emptying the member first means the loop walks a list that nothing run by Stop can change.
    tasks.swap(tasks_);
    for (const TaskHandle& handle : tasks) TaskScheduler::Stop(handle);
}

}  // namespace rollworks
