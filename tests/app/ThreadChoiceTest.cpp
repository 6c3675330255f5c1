// Which threads the game runs beside its main one: side-by-side work uses a few threads at
// most (never one per core on a large machine), only the calling one when asked, and the
// environment's choice reads as documented.
#include "app/ThreadChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "content/SideBySide.h"

namespace rollworks {
namespace {

// The threads that ran 64 items of side-by-side work.
std::set<std::thread::id> ThreadsThatRan() {
    std::mutex mutex;
    std::set<std::thread::id> seen;
    std::vector<int> done(64, 0);
    RunSideBySide(done.size(), [&](std::size_t i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::lock_guard lock(mutex);
        seen.insert(std::this_thread::get_id());
        ++done[i];
    });
    EXPECT_EQ(std::count(done.begin(), done.end(), 1), 64) << "every item once";
    return seen;
}

TEST(ThreadChoiceTest, SideBySideWorkUsesAFewThreadsOrOnlyTheCallingOne) {
    SetSideBySideThreads(0);
    EXPECT_LE(ThreadsThatRan().size(), kMostSideBySideThreads);
    EXPECT_EQ(BesideLaunch(), std::thread::hardware_concurrency() > 1 ? std::launch::async : std::launch::deferred);
    SetSideBySideThreads(64);
    EXPECT_EQ(SideBySideThreads(), kMostSideBySideThreads);
    SetSideBySideThreads(1);
    EXPECT_EQ(ThreadsThatRan(), std::set<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(BesideLaunch(), std::launch::deferred) << "work meant to run beside runs when waited for";
    SetSideBySideThreads(0);
}

TEST(ThreadChoiceTest, ReadsTheEnvironmentsChoice) {
    struct Case {
        const char* value;
        bool renderThread;
        std::size_t sideBySide;
    };
    const Case cases[] = {
        {nullptr, true, 0}, {"", true, 0},     {"1", false, 1}, {"3", true, 3},
        {"0", true, 0},     {"many", true, 0}, {"2x", true, 0},
    };
    for (const Case& c : cases) {
        const ThreadChoice choice = ThreadChoice::FromText(c.value);
        EXPECT_EQ(choice.renderThread, c.renderThread) << (c.value ? c.value : "unset");
        EXPECT_EQ(choice.sideBySideThreads, c.sideBySide) << (c.value ? c.value : "unset");
    }
}

}  // namespace
}  // namespace rollworks
