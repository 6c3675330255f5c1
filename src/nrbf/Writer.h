// Lays out an object graph byte for byte as the run time's binary formatter does: breadth-first deferral of
// referenced objects, its id numbering (gaps included), metadata reuse and null runs. The writer for any graph
// (tests and tools); the game's saves have a writer of their own, see LayoutRules.h for the split.
#pragma once

#include <cstdint>
#include <vector>

#include "nrbf/Graph.h"

namespace rollworks::nrbf {

// Objects reached through the same pointer are written once and
// referenced afterwards; equal strings are written once.
std::vector<std::uint8_t> Write(const ClassPtr& root);

}  // namespace rollworks::nrbf
