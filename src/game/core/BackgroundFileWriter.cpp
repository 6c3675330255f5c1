#include "game/core/BackgroundFileWriter.h"

namespace rollworks {

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundFileWriter::Submit(Job job) {
    {
        std::lock_guard lock(mutex_);
        waiting_ = std::move(job);
        // Started on first use: a game that never saves runs no thread.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void BackgroundFileWriter::Wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !waiting_ && !running_; });
}

bool BackgroundFileWriter::Busy() const {
    std::lock_guard lock(mutex_);
    return waiting_ || running_;
}

void BackgroundFileWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return waiting_ || stop_; });
        if (!waiting_) return;  // stopping with nothing left to write
        Job job = std::move(*waiting_);
        waiting_.reset();
        running_ = true;
        lock.unlock();
        try {
            const FileWrite result = WriteFileMakingFolders(job.path, job.bytes);
            if (job.finished) job.finished(result);
            lock.lock();
        } catch (...) {
            // A failed write leaves the file as it was; the next write tries again.
            if (!lock.owns_lock()) lock.lock();
        }
        running_ = false;
        if (!waiting_) idle_.notify_all();
    }
}

}  // namespace rollworks
