// Reads a stream as the run time's binary formatter writes it, without trusting any length, count, id or depth
// in it: malformed or hostile input gives a one-line reason, never an exception, an over-read or a huge
// allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "nrbf/Graph.h"
#include "nrbf/ParsedStream.h"
#include "nrbf/Result.h"

namespace rollworks::nrbf {

struct ReadLimits {
    std::size_t maxInputBytes = 16u << 20;
    std::size_t maxRecords = 1'000'000;
    int maxInlineDepth = 32;        // records nested inside records (a save needs 3)
    int maxReferenceDepth = 128;    // objects reached through references from the root (a save needs 15)
    std::size_t maxMembers = 1024;  // per class
    // Array items, counted by declared length: null runs make them cheap on the wire, so they are capped by
    // the input's size as well as absolutely.
    std::size_t maxItems = 1u << 20;
    std::size_t itemsPerInputByte = 64;
    // Text copied out for strings reached through several references.
    std::size_t stringBytesPerInputByte = 16;
};

// The root object of the stream, with every reference resolved; shared objects stay shared.
Result<ClassPtr> Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

// The records of the stream, parsed and checked as Read checks them but left flat and viewing `bytes`, which
// must outlive the result: for a mapping that reads the records in place instead of building the graph. Every
// reference reachable from the root resolves to a record of its declared kind, with no cycle.
Result<parsed::ParsedStream> ReadRecords(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace rollworks::nrbf
