// The run time's growth rules for lists and maps, which decide the spare capacity and bucket count that the
// save file records.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rollworks {

// Backing-array length of a list filled by appending `size` items: 0, then 4, doubling.
std::size_t ListCapacity(std::size_t size);
// Bucket count of a map filled by adding `count` entries: 3, then the next table prime above twice the old.
std::int32_t MapHashSize(std::size_t count);

}  // namespace rollworks
