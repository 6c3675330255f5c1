/*
 * Sends a failed check to one of three ends: counted for an open CheckCapture, dropped as a
 * repeat, or printed and, in Fatal mode, followed by an abort. Check and CheckCapture share one
 * process-wide CheckState, whose mutex guards everything but the atomic mode.
 */
#include "engine/core/Check.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace rollworks {
namespace {

#ifdef NDEBUG
constexpr CheckMode kBuildMode = CheckMode::ReportOnce;
#else
constexpr CheckMode kBuildMode = CheckMode::Fatal;
#endif

struct CheckState {
    std::mutex mutex;
    std::atomic<CheckMode> mode{kBuildMode};
    std::set<std::pair<std::string, int>> reported;
    int captures = 0;  // open CheckCapture scopes
    int captured = 0;
    std::string lastCondition;
};

CheckState& State() {
    static CheckState state;
    return state;
}

}  // namespace

CheckMode Check::Mode() {
    return State().mode.load();
}

void Check::SetMode(CheckMode mode) {
    State().mode.store(mode);
}

void Check::Failed(const char* condition, const char* file, int line) {
    CheckState& state = State();
    {
        std::lock_guard lock(state.mutex);
        // A captured failure is not entered in reported, so the same place can still report after
        // the captures close.
        if (state.captures > 0) {
            ++state.captured;
            state.lastCondition = condition;
            return;
        }
        // The insert fails for a file and line already in the set, which drops the repeat; Fatal
        // mode never records places.
        if (state.mode.load() == CheckMode::ReportOnce && !state.reported.emplace(file, line).second) return;
    }
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    if (state.mode.load() == CheckMode::Fatal) std::abort();
}

CheckCapture::CheckCapture() {
    CheckState& state = State();
    std::lock_guard lock(state.mutex);
    // Only the outermost capture resets the results, so one nested after 2 failures reads 2 at
    // once.
    if (state.captures++ == 0) {
        state.captured = 0;
        state.lastCondition.clear();
    }
}

CheckCapture::~CheckCapture() {
    CheckState& state = State();
    std::lock_guard lock(state.mutex);
    --state.captures;
}

int CheckCapture::failures() const {
    CheckState& state = State();
    std::lock_guard lock(state.mutex);
    return state.captured;
}

std::string CheckCapture::lastCondition() const {
    CheckState& state = State();
    std::lock_guard lock(state.mutex);
    return state.lastCondition;
}

}  // namespace rollworks
