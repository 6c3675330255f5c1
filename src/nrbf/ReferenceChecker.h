// Second reading pass: follows references from the root and checks each target against its declared kind,
// refusing undefined ids, cycles and runaway depth. It creates nothing, so every later pass may trust the
// references it reaches from the root.
#pragma once

#include "nrbf/ParsedStream.h"
#include "nrbf/Reader.h"

namespace rollworks::nrbf {

// Throws ReadFailure (see ByteCursor.h) on the first inconsistency.
void CheckReferences(const parsed::ParsedStream& stream, const ReadLimits& limits);

}  // namespace rollworks::nrbf
