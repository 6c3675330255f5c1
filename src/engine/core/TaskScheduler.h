// Owns every running task's coroutine frame and resumes tasks when their waits are over.
// Timed waits sit in due-time queues, so a task that is not due costs nothing per frame.
#pragma once

#include <cstddef>

#include "engine/core/Task.h"

namespace rollworks {

class TaskScheduler {
public:
    // Runs the body to its first wait; the handle is empty when the body finished at once.
    static TaskHandle Start(Behaviour& owner, Task task);
    // Ends a task for good. A task that is running right now ends when it next waits.
    static void Stop(TaskHandle handle);
    static bool IsRunning(TaskHandle handle);

    // The frame's task phase: next-frame waits, due timers and satisfied conditions.
    static void ResumeFrameTasks();
    // After each fixed physics step.
    static void ResumeFixedStepTasks();

    static std::size_t RunningCount();
    // Ends every task (between tests, and when the loop shuts down).
    static void Reset();
};

}  // namespace rollworks
