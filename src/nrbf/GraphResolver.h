// Third reading pass of the generic reader: builds the object graph from the records that CheckReferences has
// passed, keeping shared objects shared.
#pragma once

#include "nrbf/ParsedStream.h"
#include "nrbf/Reader.h"

namespace rollworks::nrbf {

// Throws ReadFailure (see ByteCursor.h) when strings would be copied out beyond the input's budget.
ClassPtr ResolveGraph(const parsed::ParsedStream& stream, const ReadLimits& limits);

}  // namespace rollworks::nrbf
