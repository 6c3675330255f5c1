// The engine's one check for a caller's misuse of an entry point. RW_CHECK(condition) is the
// condition's value, so the entry still returns its neutral result when it is false:
//
//     if (!RW_CHECK(&parent->scene() == scene_)) return;
//
// A broken check reports the file, the line and the condition. In a debug build, and in every
// test program, the report ends the process; in a release build each place reports once and
// the game goes on.
#pragma once

#include <string>

namespace rollworks {

enum class CheckMode {
    Fatal,       // report, then abort
    ReportOnce,  // report the first failure of each place, then go on
};

class Check {
public:
    // Fatal in a debug build, once per place in a release build.
    static CheckMode Mode();
    static void SetMode(CheckMode mode);

    // Reports a broken check; aborts in Fatal mode unless a CheckCapture is open.
    static void Failed(const char* condition, const char* file, int line);
};

// While one is open, broken checks are counted here instead of reported, on every thread:
// for tests that misuse an entry point on purpose and see it both refused and noticed.
class CheckCapture {
public:
    CheckCapture();
    ~CheckCapture();
    CheckCapture(const CheckCapture&) = delete;
    CheckCapture& operator=(const CheckCapture&) = delete;

    int failures() const;
    // The condition text of the last broken check, or empty.
    std::string lastCondition() const;
};

}  // namespace rollworks

#define RW_CHECK(condition) \
    (static_cast<bool>(condition) ? true : (::rollworks::Check::Failed(#condition, __FILE__, __LINE__), false))
