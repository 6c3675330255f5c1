// Counts the heap allocations of the test program that links AllocationCounter.cpp (it
// replaces the global allocation functions), so tests can show that a path allocates nothing
// or that hostile input is refused without a large allocation.
#pragma once

#include <cstddef>

namespace rollworks::testing {

// Allocations made since the program started.
long AllocationCount();
// The largest single allocation since the last reset.
std::size_t LargestAllocation();
void ResetLargestAllocation();

}  // namespace rollworks::testing
