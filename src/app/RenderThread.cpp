/*
 * Runs a drawer on a thread of its own and feeds it through two packets: one is filled while the
 * other is drawn, and Submit swaps them. The flags are guarded by one mutex, and one condition
 * variable wakes whoever waits for a change in them. RunAndWait lends the thread to a task between
 * frames. The first failure ends the loop and is kept as the error; later frames and tasks are
 * refused.
 */
#include "app/RenderThread.h"

#include <pthread.h>

#include <exception>

#include "engine/render/MeshLibrary.h"

namespace rollworks {

RenderThread::~RenderThread() {
    Stop();
}

bool RenderThread::Start(FrameDrawer& drawer, std::string& error) {
    {
        std::lock_guard lock(mutex_);
        // Cleared here so that the object can be started again after a Stop or a failed start.
        started_ = running_ = stopping_ = failed_ = inFlight_ = false;
        error_.clear();
    }
    thread_ = std::thread([this, &drawer] { Run(drawer); });
    std::unique_lock lock(mutex_);
    // Waits for the drawer's own start, which happens on the new thread, so its result can be
    // returned from here.
    changed_.wait(lock, [this] { return started_; });
    if (running_) {
        // Told before the mesh is freed, on the main thread that removes it.
        meshListener_ = MeshLibrary::AddRemovalListener([this](std::uint64_t id) {
            // The frame in flight may still use the mesh, so it is finished before the id is
            // queued for release.
            WaitUntilIdle();
            ReleaseMesh(id);
        });
        return true;
    }
    error = error_;
    lock.unlock();
    // The thread stops the drawer before it ends, so after the join `drawer` is no longer in use.
    thread_.join();
    return false;
}

void RenderThread::Run(FrameDrawer& drawer) {
    // Named for profilers and sanitizer reports.
    pthread_setname_np(pthread_self(), "render");
    std::string why;
    const bool ready = StartDrawer(drawer, why);
    {
        std::lock_guard lock(mutex_);
        started_ = true;
        running_ = ready;
        if (!ready) Fail(why);
    }
    changed_.notify_all();
    if (!ready) {
        drawer.Stop();
        return;
    }

    std::unique_lock lock(mutex_);
    while (true) {
        // Stopping is looked at last: a task or frame already handed over is still carried out.
        changed_.wait(lock, [this] { return task_ || inFlight_ || stopping_; });
        if (task_) {
            // Points at the caller's function, which lives on because RunAndWait does not return
            // before task_ is cleared.
            const std::function<void()>& task = *task_;
            lock.unlock();
            std::string failure;
            try {
                task();
            } catch (const std::exception& e) {
                failure = std::string("the render thread failed: ") + e.what();
            }
            lock.lock();
            task_ = nullptr;
            if (!failure.empty()) Fail(failure);
            changed_.notify_all();
            if (failed_) break;
            continue;
        }
        if (inFlight_) {
            FramePacket& packet = packets_[inFlightIndex_];
            // Drawing goes on without the lock, so the other packet can be filled meanwhile. This
            // one stays untouched, as Submit does not swap while inFlight_ is set.
            lock.unlock();
            FrameShown shown;
            const std::string failure = DrawFrame(drawer, packet, shown);
            lock.lock();
            lastShown_ = std::move(shown);
            inFlight_ = false;
            if (!failure.empty()) Fail("the render thread failed: " + failure);
            changed_.notify_all();
            if (failed_) break;
            continue;
        }
        break;  // stopping, and nothing left to draw
    }
    // The drawer stops before the thread counts as ended: whoever waits for that (a task
    // refused after a failure, Stop) finds the context already let go.
    lock.unlock();
    drawer.Stop();
    lock.lock();
    running_ = false;
    lock.unlock();
    // Wakes those waiting for a frame or task that will not come; their conditions also end on
    // !running_.
    changed_.notify_all();
}

// Call with mutex_ held. Only the first reason is kept, as later ones may just follow from it.
void RenderThread::Fail(std::string why) {
    if (failed_) return;
    failed_ = true;
    error_ = std::move(why);
}

bool RenderThread::Submit() {
    std::unique_lock lock(mutex_);
    // At most one frame is under way, so a caller faster than the drawer is held back here.
    changed_.wait(lock, [this] { return !inFlight_ || !running_; });
    if (!running_ || failed_) return false;
    inFlightIndex_ = filling_;
    inFlight_ = true;
    filling_ = 1 - filling_;
    lock.unlock();
    changed_.notify_all();
    return true;
}

void RenderThread::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !inFlight_ || !running_; });
}

void RenderThread::ReleaseMesh(std::uint64_t meshId) {
    packet().releasedMeshes.push_back(meshId);
}

bool RenderThread::RunAndWait(const std::function<void()>& task) {
    std::unique_lock lock(mutex_);
    // Waits for another caller's task as well, since task_ holds only one.
    changed_.wait(lock, [this] { return (!inFlight_ && !task_) || !running_; });
    if (!running_ || stopping_) return false;
    task_ = &task;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !task_ || !running_; });
    // False also when the task itself threw, as that counts as a failure of the thread.
    return !failed_;
}

void RenderThread::Stop() {
    // Makes a second Stop, or one after a failed start, do nothing.
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
    if (meshListener_) MeshLibrary::RemoveRemovalListener(meshListener_);
    meshListener_ = 0;
}

FrameShown RenderThread::lastShown() const {
    // The render thread replaces this value after each frame, so it is copied under the lock.
    std::lock_guard lock(mutex_);
    return lastShown_;
}

bool RenderThread::failed() const {
    std::lock_guard lock(mutex_);
    return failed_;
}

std::string RenderThread::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

}  // namespace rollworks
