/*
 * Turns the outcomes of save writes and failed reads into lines for the sink, running figures and
 * a notice for the screen. One process-wide state sits behind one mutex, which each public
 * operation holds until it returns. WriteFailed and WriteDone flip the `failing` flag and speak
 * only when it changes, so a run of failures gives one line; UnreadableAndNotKept raises the same
 * flag. Get copies the figures out, and Notice chooses its text from the flag, the stored texts
 * and the time.
 */
#include "game/core/SaveHealth.h"

#include <mutex>

namespace rollworks {

namespace {

struct State {
    std::mutex lock;
    SaveHealth::Sink sink;
    SaveHealth::Figures figures;
    std::string failingCause;  // for the notice
    std::string unreadableNotice;
    SaveHealth::Clock::time_point unreadableAt{};
};

State& Shared() {
    static State state;
    return state;
}

// The caller holds `state.lock`, so lines reach the sink in the order their events took the lock.
// The sink must not call back into SaveHealth: its thread already holds this non-recursive mutex.
void Say(State& state, const std::string& line) {
    if (state.sink) state.sink(line);
}

}  // namespace

void SaveHealth::SetSink(Sink sink) {
    State& state = Shared();
    std::lock_guard guard(state.lock);
    state.sink = std::move(sink);
}

void SaveHealth::WriteDone() {
    State& state = Shared();
    std::lock_guard guard(state.lock);
    ++state.figures.done;
    if (!state.figures.failing) return;
    state.figures.failing = false;
    // `failed` is a running total that a success does not clear: three failures and a success
    // report 3, one more failure and a success report 4.
    Say(state, "progress is being saved again (" + std::to_string(state.figures.failed) + " failed writes so far)");
}

void SaveHealth::WriteFailed(const std::string& error, const std::string& cause) {
    State& state = Shared();
    std::lock_guard guard(state.lock);
    ++state.figures.failed;
    if (state.figures.firstError.empty()) state.figures.firstError = error;
    state.figures.lastError = error;
    // Later failures in the same run still count and replace `lastError`, but the notice keeps the
    // cause that began the run.
    if (state.figures.failing) return;
    state.figures.failing = true;
    state.failingCause = cause;
    Say(state, "progress is not being saved: " + error + "; the game plays on and tries again at every save");
}

void SaveHealth::Unreadable(const std::filesystem::path& file, const std::string& why,
                            const std::filesystem::path& keptAs) {
    State& state = Shared();
    std::lock_guard guard(state.lock);
    state.unreadableNotice = "Your save could not be read (" + why + "). It is kept as " + keptAs.filename().string();
    state.unreadableAt = Clock::now();
    Say(state, "the save " + file.string() + " could not be read (" + why + "); it is kept as " + keptAs.string() +
                   ", and a new game starts");
}

void SaveHealth::UnreadableAndNotKept(const std::filesystem::path& file, const std::string& why,
                                      const std::string& keepError) {
    State& state = Shared();
    std::lock_guard guard(state.lock);
    // `failed` stays as it is, since no write was tried. With the flag up, a following WriteFailed
    // adds to the figures without a second line.
    state.figures.failing = true;
    state.failingCause = "the old save could not be read nor kept aside";
    const std::string error =
        "the save " + file.string() + " could not be read (" + why + ") nor kept aside (" + keepError + ")";
    if (state.figures.firstError.empty()) state.figures.firstError = error;
    state.figures.lastError = error;
    Say(state, error + "; a new game starts, and nothing is saved, so that file stays as it is");
}

SaveHealth::Figures SaveHealth::Get() {
    State& state = Shared();
    std::lock_guard guard(state.lock);
    return state.figures;
}

std::string SaveHealth::Notice(Clock::time_point now) {
    State& state = Shared();
    std::lock_guard guard(state.lock);
    if (state.figures.failing) return "Progress is not being saved: " + state.failingCause;
    // Shown at 11 seconds, gone at exactly 12. A failing write hides this notice but does not stop
    // its clock.
    if (!state.unreadableNotice.empty() && now - state.unreadableAt < kUnreadableNoticeTime)
        return state.unreadableNotice;
    return {};
}

void SaveHealth::Reset() {
    State& state = Shared();
    std::lock_guard guard(state.lock);
    state.sink = nullptr;
    state.figures = {};
    state.failingCause.clear();
    // `unreadableAt` may keep its old value, because Notice looks at it only when this text is not
    // empty.
    state.unreadableNotice.clear();
}

}  // namespace rollworks
