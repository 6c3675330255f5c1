// First reading pass: checks every record of the stream and collects them, without following references.
#pragma once

#include <span>

#include "nrbf/ParsedStream.h"
#include "nrbf/Reader.h"

namespace rollworks::nrbf {

// Throws ReadFailure (see ByteCursor.h) on the first malformed byte.
parsed::ParsedStream ParseRecords(std::span<const std::uint8_t> bytes, const ReadLimits& limits);

}  // namespace rollworks::nrbf
