// Writes whole files on a thread of its own, so the fsyncs that make a replace durable never
// hold up a frame. Every write is still whole and atomic (WriteFileAtomically): at any stop the
// file holds its previous content or all of the new one. A write asked for while another waits
// replaces the waiting one, since only the newest content matters; the one already running
// finishes first, so writes land in the order they were asked for.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "game/core/FileStore.h"

namespace rollworks {

class BackgroundFileWriter {
public:
    struct Job {
        std::filesystem::path path;
        std::vector<std::uint8_t> bytes;
        // Called on the writer's thread with how the write ended (a replaced waiting job is never
        // written, so never called).
        std::function<void(const FileWrite&)> finished;
    };

    BackgroundFileWriter() = default;
    // Finishes the waiting write, then stops the thread.
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    void Submit(Job job);
    // Returns once no write waits or runs.
    void Wait();
    // A write waits or runs.
    bool Busy() const;

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Job> waiting_;
    bool running_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace rollworks
