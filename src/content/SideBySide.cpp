/*
 * Hands out item indices from one shared counter to the caller and a few helper threads, whose
 * number is a process-wide setting.
 */
#include "content/SideBySide.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace rollworks {
namespace {

std::atomic<std::size_t> chosenThreads{0};

std::size_t DefaultThreads() {
    // hardware_concurrency may answer 0 when it cannot tell; the clamp makes that 1.
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostSideBySideThreads);
}

}  // namespace

void SetSideBySideThreads(std::size_t threads) {
    chosenThreads = std::min(threads, kMostSideBySideThreads);
}

std::size_t SideBySideThreads() {
    const std::size_t chosen = chosenThreads.load();
    return chosen ? chosen : DefaultThreads();
}

std::launch BesideLaunch() {
    return SideBySideThreads() > 1 ? std::launch::async : std::launch::deferred;
}

void RunSideBySide(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    auto take = [&] {
        // The atomic step gives each index to one thread; a thread that draws `count` or more
        // stops.
        for (std::size_t i = next++; i < count; i = next++) work(i);
    };
    const std::size_t threads = std::min(count, SideBySideThreads());
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(take);
    take();
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace rollworks
