/*
 * Computes the sizes lists and maps reach by growing step by step, without building them.
 */
#include "game/core/CollectionLayout.h"

#include <algorithm>
#include <array>
#include <bit>

namespace rollworks {

namespace {

constexpr std::array<std::int32_t, 40> kPrimes = {3,    7,    11,   17,   23,   29,    37,    47,    59,    71,
                                                  89,   107,  131,  163,  197,  239,   293,   353,   431,   521,
                                                  631,  761,  919,  1103, 1327, 1597,  1931,  2333,  2801,  3371,
                                                  4049, 4861, 5839, 7013, 8419, 10103, 12143, 14591, 17519, 21023};

// Tries odd divisors only, so `n` must be odd; NextPrime ensures that with `min | 1`.
bool IsPrime(std::int64_t n) {
    for (std::int64_t d = 3; d * d <= n; d += 2) {
        if (n % d == 0) return false;
    }
    return true;
}

std::int64_t NextPrime(std::int64_t min) {
    for (std::int32_t p : kPrimes) {
        if (p >= min) return p;
    }
    for (std::int64_t n = min | 1;; n += 2) {
        if (IsPrime(n) && (n - 1) % 101 != 0) return n;
    }
}

}  // namespace

std::size_t ListCapacity(std::size_t size) {
    // Five items give 8; one item gives 4, the smallest non-empty capacity.
    return size == 0 ? 0 : std::max<std::size_t>(4, std::bit_ceil(size));
}

// Replays each growth step, since the size depends on the path: 3, 7, 17, 37, so 8 entries give
// 17.
std::int32_t MapHashSize(std::size_t count) {
    if (count == 0) return 0;
    std::int64_t size = 3;
    while (static_cast<std::int64_t>(count) > size) size = NextPrime(2 * size);
    return static_cast<std::int32_t>(size);
}

}  // namespace rollworks
