// Records the largest single heap allocation, so tests can show that hostile input is refused cheaply.
#pragma once

#include <cstddef>

namespace rollworks::testing {

void ResetLargestAllocation();
std::size_t LargestAllocation();

}  // namespace rollworks::testing
