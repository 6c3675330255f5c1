// Timed tasks: C++20 coroutines owned by a behaviour. A task body runs synchronously up to its
// first co_await; the scheduler resumes it when its wait is over, never within the frame phase
// in which it began waiting.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include "engine/core/CoroutineCompat.h"
#endif
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace rollworks {

class Behaviour;

// Identifies a running task; reads as not running once the task finished or was stopped.
struct TaskHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const TaskHandle&) const = default;
};

// The return type of every task body.
class [[nodiscard]] Task {
public:
    struct promise_type {
        TaskHandle self;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : handle_(handle) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Task() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// What a suspended task waits for.
enum class WaitKind { NextFrame, ScaledSeconds, RealSeconds, Until, NextFixedStep };

namespace detail {
// Registers the suspended coroutine `handle` with the scheduler. `predicate` lives in the
// awaiter inside the coroutine frame, so it outlives the wait.
void RegisterWait(std::coroutine_handle<Task::promise_type> handle, WaitKind kind, float seconds,
                  const std::function<bool()>* predicate);

struct WaitAwaiter {
    WaitKind kind;
    float seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> handle) {
        RegisterWait(handle, kind, seconds, kind == WaitKind::Until ? &predicate : nullptr);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes at the task phase of the next frame.
inline detail::WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, {}};
}
// Resumes once `seconds` of scaled game time have passed (never while the time scale is 0).
inline detail::WaitAwaiter Seconds(float seconds) {
    return {WaitKind::ScaledSeconds, seconds, {}};
}
// Resumes once `seconds` of real time have passed, whatever the time scale.
inline detail::WaitAwaiter RealSeconds(float seconds) {
    return {WaitKind::RealSeconds, seconds, {}};
}
// Resumes at the first task phase, from the next frame on, in which `predicate` holds.
inline detail::WaitAwaiter Until(std::function<bool()> predicate) {
    return {WaitKind::Until, 0, std::move(predicate)};
}
// Resumes after the next fixed physics step.
inline detail::WaitAwaiter NextFixedStep() {
    return {WaitKind::NextFixedStep, 0, {}};
}

}  // namespace rollworks
