/*
 * Reads a thread count from text and turns it into a choice of threads; text that is not a whole
 * positive number leaves the defaults.
 */
#include "app/ThreadChoice.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "content/SideBySide.h"

namespace rollworks {

ThreadChoice ThreadChoice::FromText(const char* value) {
    ThreadChoice choice;
    if (!value) return choice;
    std::size_t threads = 0;
    const char* end = value + std::strlen(value);
    const auto [last, error] = std::from_chars(value, end, threads);
    // The check on `last` refuses trailing text: "4x" parses as 4 but stops before the x.
    if (error != std::errc{} || last != end || threads == 0) return choice;  // not a count: the default
    choice.renderThread = threads > 1;
    choice.sideBySideThreads = threads;
    return choice;
}

ThreadChoice ThreadChoice::FromEnvironment() {
    return FromText(std::getenv("ROLLWORKS_THREADS"));
}

void ThreadChoice::Apply() const {
    SetSideBySideThreads(sideBySideThreads);
}

}  // namespace rollworks
