// What the player is told about saving: the first write that fails and the one that succeeds
// again, each said once, and a save that could not be read, with why and where it was kept. The
// lines go to a sink the app sets (stderr); the window shows Notice() on screen. Writes finish on
// the writer's thread, so every operation takes a lock.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace rollworks {

class SaveHealth {
public:
    using Sink = std::function<void(const std::string& line)>;
    using Clock = std::chrono::steady_clock;
    // How long the notice of an unreadable save stays on screen.
    static constexpr std::chrono::seconds kUnreadableNoticeTime{12};

    // Each line whole, without a newline; none set (tests, tools): nothing is said.
    static void SetSink(Sink sink);

    static void WriteDone();
    // `error` names the step and the file; `cause` is short, for the notice on screen.
    static void WriteFailed(const std::string& error, const std::string& cause);
    // The save at `file` could not be read (`why`); it was kept as `keptAs`, and a new game starts.
    static void Unreadable(const std::filesystem::path& file, const std::string& why,
                           const std::filesystem::path& keptAs);
    // The same, but it could not be kept (`keepError`): nothing will be saved, so that it stays.
    static void UnreadableAndNotKept(const std::filesystem::path& file, const std::string& why,
                                     const std::string& keepError);

    struct Figures {
        std::uint64_t done = 0;
        std::uint64_t failed = 0;
        bool failing = false;    // the last write failed (or none may be made)
        std::string firstError;  // of the first failed write
        std::string lastError;
    };
    static Figures Get();
    // The line to show on screen now, or empty.
    static std::string Notice(Clock::time_point now = Clock::now());

    // Forgets every figure and notice, and the sink (a new run in the same process: tests).
    static void Reset();
};

}  // namespace rollworks
