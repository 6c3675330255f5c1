// Second reading pass: follows references from the root and builds the object graph, checking each target
// against its declared kind and refusing cycles and runaway depth.
#pragma once

#include "nrbf/ParsedStream.h"
#include "nrbf/Reader.h"

namespace rollworks::nrbf {

// Throws ReadFailure (see ByteCursor.h) on the first inconsistency.
ClassPtr ResolveGraph(const parsed::ParsedStream& stream, const ReadLimits& limits, std::size_t inputSize);

}  // namespace rollworks::nrbf
