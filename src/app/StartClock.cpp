/*
 * Measures from one start point held in a function's static variable, which MarkProcessStart
 * overwrites and the other functions read.
 */
#include "app/StartClock.h"

#include <chrono>
#include <cstdio>
#include <ostream>

namespace rollworks {
namespace {

std::chrono::steady_clock::time_point& Start() {
    // Set on the first call, so without MarkProcessStart the clock begins when someone first asks
    // for the time.
    static std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return start;
}

}  // namespace

void MarkProcessStart() {
    Start() = std::chrono::steady_clock::now();
}

double MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start()).count();
}

void ReportFirstFrame(std::ostream& out, double contentLoadedAtMs) {
    static bool reported = false;
    if (reported) return;
    // Static, so calls on later frames return before formatting anything.
    reported = true;
    char line[120];
    std::snprintf(line, sizeof line, "rollworks: first frame after %.0f ms (content and scene ready after %.0f ms)\n",
                  MillisecondsSinceStart(), contentLoadedAtMs);
    out << line << std::flush;
}

}  // namespace rollworks
