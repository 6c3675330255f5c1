/*
 * Runs coroutine tasks from one table of slots and resumes each when its wait is over. Start takes
 * over the coroutine frame and runs it to its first suspension; RegisterWait files each wait in a
 * list or a due-time heap, and the frame and fixed-step passes take waits out and resume their
 * tasks. Waits name tasks by slot and generation, so stopping a task leaves its wait behind to be
 * skipped later. The state is shared and unlocked, so all calls belong on one thread.
 */
#include "engine/core/TaskScheduler.h"

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"

namespace rollworks {
namespace {

struct Record {
    Task::Handle coroutine;
    std::uint32_t generation = 1;
    bool live = false;
    bool running = false;
    bool stopRequested = false;
    bool onTimer = false;
};

// A waiting task. `readyAt` is the first frame (or fixed step) in which it may resume, so a
// task never resumes in the phase in which it began waiting.
struct Wait {
    TaskHandle task;
    std::uint64_t readyAt = 0;
    double due = 0;
    std::uint64_t order = 0;
    const std::function<bool()>* predicate = nullptr;
};

struct LaterFirst {
    // Standard heaps keep the greatest element in front, so ranking later waits lower puts the
    // earliest there; equal due times resume in order of registration.
    bool operator()(const Wait& a, const Wait& b) const { return a.due != b.due ? a.due > b.due : a.order > b.order; }
};

struct SchedulerState {
    std::vector<Record> records{Record{}};  // slot 0 is never issued
    std::vector<std::uint32_t> freeSlots;
    std::size_t liveCount = 0;
    std::uint64_t nextOrder = 0;
    std::vector<Wait> nextFrame;
    std::vector<Wait> untilHolds;
    std::vector<Wait> nextFixedStep;
    std::vector<Wait> scaledTimers;  // heaps ordered by due time
    std::vector<Wait> realTimers;
    std::size_t staleTimers = 0;
};

SchedulerState& S() {
    static SchedulerState state;
    return state;
}

// The generation tells a reused slot from its former task: a handle to slot 3, generation 1, finds
// nothing once that slot has moved on to generation 2. The pointer is invalid after the table
// grows, so it must not be kept across code that may start tasks.
Record* Find(TaskHandle handle) {
    auto& records = S().records;
    if (handle.slot == 0 || handle.slot >= records.size()) return nullptr;
    Record& record = records[handle.slot];
    return record.live && record.generation == handle.generation ? &record : nullptr;
}

void Free(TaskHandle handle) {
    SchedulerState& state = S();
    Record& record = state.records[handle.slot];
    // The wait stays inside its heap and is only counted here, since taking it out would need a
    // search.
    if (record.onTimer) ++state.staleTimers;
    Task::Handle coroutine = record.coroutine;
    record = Record{nullptr, record.generation + 1};
    state.freeSlots.push_back(handle.slot);
    --state.liveCount;
    // Destroying the frame runs the destructors of the body's locals, which may stop other
    // tasks; the record is already released by then.
    coroutine.destroy();
}

// Resumes a task if it is still alive; frees it when it finished or was stopped meanwhile.
void Resume(TaskHandle handle) {
    Record* record = Find(handle);
    if (!record) return;
    record->onTimer = false;
    record->running = true;
    Task::Handle coroutine = record->coroutine;
    coroutine.resume();
    record = &S().records[handle.slot];  // resuming may have grown the table
    record->running = false;
    // The body stops at its final suspend without destroying itself, so done() can still be asked
    // and Free has to destroy the frame.
    if (coroutine.done() || record->stopRequested) Free(handle);
}

void DropStaleTimers() {
    SchedulerState& state = S();
    // Rebuilding the heaps pays off only when at least 64 entries and half of the total are stale:
    // 64 of 128 triggers it, 64 of 129 does not.
    if (state.staleTimers < 64 || state.staleTimers * 2 < state.scaledTimers.size() + state.realTimers.size()) return;
    for (auto* heap : {&state.scaledTimers, &state.realTimers}) {
        std::erase_if(*heap, [](const Wait& wait) { return !Find(wait.task); });
        std::make_heap(heap->begin(), heap->end(), LaterFirst{});
    }
    state.staleTimers = 0;
}

void ResumeList(std::vector<Wait>& list, std::uint64_t now) {
    std::vector<Wait> batch;
    // Resumed tasks may add waits to this same list, so the pass walks a detached batch.
    batch.swap(list);
    std::vector<Wait> notYet;
    for (const Wait& wait : batch) {
        // The predicate lives in the coroutine frame, so a task stopped earlier in this pass has
        // to be skipped before its predicate is read.
        if (!Find(wait.task)) continue;
        if (wait.readyAt > now || (wait.predicate && !(*wait.predicate)()))
            notYet.push_back(wait);
        else
            Resume(wait.task);
    }
    // Waits that were not ready keep their place ahead of those added while resuming.
    notYet.insert(notYet.end(), list.begin(), list.end());
    list.swap(notYet);
}

void ResumeDueTimers(std::vector<Wait>& heap, double now, std::uint64_t frame) {
    // A zero-second wait begun in this pass is already due but not ready until the next frame.
    // Setting it aside lets the loop end; pushing it straight back would pop it again and again.
    std::vector<Wait> tooEarly;
    while (!heap.empty() && heap.front().due <= now) {
        std::pop_heap(heap.begin(), heap.end(), LaterFirst{});
        const Wait wait = heap.back();
        heap.pop_back();
        if (!Find(wait.task)) {
            if (S().staleTimers > 0) --S().staleTimers;
            continue;
        }
        if (wait.readyAt > frame)
            tooEarly.push_back(wait);
        else
            Resume(wait.task);
    }
    for (const Wait& wait : tooEarly) {
        heap.push_back(wait);
        std::push_heap(heap.begin(), heap.end(), LaterFirst{});
    }
}

}  // namespace

bool TaskHandle::IsRunning() const {
    return TaskScheduler::IsRunning(*this);
}

void detail::RegisterWait(std::coroutine_handle<Task::promise_type> coroutine, WaitKind kind, float seconds,
                          const std::function<bool()>* predicate) {
    SchedulerState& state = S();
    const TaskHandle task = coroutine.promise().self;
    Wait wait{task, Time::FrameCount() + 1, 0, state.nextOrder++, predicate};
    switch (kind) {
        case WaitKind::NextFrame:
            state.nextFrame.push_back(wait);
            break;
        case WaitKind::Until:
            state.untilHolds.push_back(wait);
            break;
        case WaitKind::NextFixedStep:
            // Fixed steps have their own counter, so the frame number set above does not apply.
            wait.readyAt = Time::FixedStepCount() + 1;
            state.nextFixedStep.push_back(wait);
            break;
        case WaitKind::ScaledSeconds:
        case WaitKind::RealSeconds: {
            const bool real = kind == WaitKind::RealSeconds;
            wait.due = (real ? Time::RealNow() : Time::Now()) + static_cast<double>(seconds);
            auto& heap = real ? state.realTimers : state.scaledTimers;
            heap.push_back(wait);
            std::push_heap(heap.begin(), heap.end(), LaterFirst{});
            // Lets Free know that stopping this task leaves a stale heap entry.
            if (Record* record = Find(task)) record->onTimer = true;
            break;
        }
    }
}

TaskHandle TaskScheduler::Start(Behaviour&, Task task) {
    Task::Handle coroutine = task.Release();
    // An empty task gives the default handle, whose slot 0 never reads as running.
    if (!coroutine) return {};
    SchedulerState& state = S();
    std::uint32_t slot;
    if (!state.freeSlots.empty()) {
        slot = state.freeSlots.back();
        state.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(state.records.size());
        state.records.push_back({});
    }
    Record& record = state.records[slot];
    record.coroutine = coroutine;
    record.live = true;
    ++state.liveCount;
    const TaskHandle handle{slot, record.generation};
    // Must be set before the first resume, because RegisterWait reads it from the promise.
    coroutine.promise().self = handle;
    Resume(handle);
    // The task may already be over here if its body never waited.
    return handle;
}

void TaskScheduler::Stop(TaskHandle handle) {
    Record* record = Find(handle);
    if (!record) return;
    // A coroutine cannot be destroyed while it executes, so Resume frees it at its next
    // suspension; until then IsRunning already returns false.
    if (record->running)
        record->stopRequested = true;
    else
        Free(handle);
}

bool TaskScheduler::IsRunning(TaskHandle handle) {
    const Record* record = Find(handle);
    return record && !record->stopRequested;
}

void TaskScheduler::ResumeFrameTasks() {
    SchedulerState& state = S();
    const std::uint64_t frame = Time::FrameCount();
    ResumeList(state.nextFrame, frame);
    ResumeDueTimers(state.scaledTimers, Time::Now(), frame);
    ResumeDueTimers(state.realTimers, Time::RealNow(), frame);
    // Predicates are tested last, so they see what the tasks resumed above changed in this frame.
    ResumeList(state.untilHolds, frame);
    DropStaleTimers();
}

void TaskScheduler::ResumeFixedStepTasks() {
    ResumeList(S().nextFixedStep, Time::FixedStepCount());
}

std::size_t TaskScheduler::RunningCount() {
    return S().liveCount;
}

void TaskScheduler::Reset() {
    SchedulerState& state = S();
    for (std::uint32_t slot = 1; slot < state.records.size(); ++slot)
        if (state.records[slot].live) Free({slot, state.records[slot].generation});
    // Freeing the tasks left their waits behind; emptying both heaps is what makes a stale count
    // of zero correct.
    state.nextFrame.clear();
    state.untilHolds.clear();
    state.nextFixedStep.clear();
    state.scaledTimers.clear();
    state.realTimers.clear();
    state.staleTimers = 0;
}

}  // namespace rollworks
