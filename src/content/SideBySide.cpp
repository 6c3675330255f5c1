#include "content/SideBySide.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Platform.h"

namespace rollworks {

void RunSideBySide(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    auto take = [&] {
        for (std::size_t i = next++; i < count; i = next++) work(i);
    };
    const std::size_t threads =
        kHasHelperThreads ? std::min<std::size_t>(count, std::max(1u, std::thread::hardware_concurrency())) : 1;
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(take);
    take();
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace rollworks
