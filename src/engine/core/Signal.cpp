/*
 * Holds the listener count and the connection ids that all listener lists share.
 */
#include "engine/core/Signal.h"

#include <atomic>

namespace rollworks {

namespace {
std::atomic<std::ptrdiff_t> liveListeners{0};
}  // namespace

std::size_t LiveListenerCount() {
    const std::ptrdiff_t live = liveListeners.load(std::memory_order_relaxed);
    return live > 0 ? static_cast<std::size_t>(live) : 0;
}

namespace detail {

std::uint64_t NextConnectionId() {
    static std::uint64_t next = 0;
    // Incrementing first makes the first id 1, so 0 stays free to mean no connection.
    return ++next;
}

void CountListeners(std::ptrdiff_t change) {
    liveListeners.fetch_add(change, std::memory_order_relaxed);
}

}  // namespace detail

}  // namespace rollworks
