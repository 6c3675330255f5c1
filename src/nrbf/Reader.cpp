/*
 * Runs the reading passes in order and turns their exceptions into failed results. Both entry
 * points refuse an oversized input before parsing, then share ParseAndCheck, so they accept the
 * same records up to that point. Read goes on to build the object graph, which can still fail on
 * its string budget, while ReadRecords hands back the flat stream.
 */
#include "nrbf/Reader.h"

#include <new>

#include "nrbf/ByteCursor.h"
#include "nrbf/GraphResolver.h"
#include "nrbf/RecordParser.h"
#include "nrbf/ReferenceChecker.h"

namespace rollworks::nrbf {

namespace {

template <class T>
Result<T> TooLarge(std::size_t size, const ReadLimits& limits) {
    return Result<T>::Fail("input of " + std::to_string(size) + " bytes exceeds the limit of " +
                           std::to_string(limits.maxInputBytes));
}

parsed::ParsedStream ParseAndCheck(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    parsed::ParsedStream stream = ParseRecords(bytes, limits);
    CheckReferences(stream, limits);
    return stream;
}

}  // namespace

Result<ClassPtr> Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    if (bytes.size() > limits.maxInputBytes) return TooLarge<ClassPtr>(bytes.size(), limits);
    try {
        // The parsed stream is a temporary that lives until the graph is built. The graph owns
        // copies of its texts, so it does not depend on the input afterwards.
        return Result<ClassPtr>::Ok(ResolveGraph(ParseAndCheck(bytes, limits), limits));
    } catch (const ReadFailure& failure) {
        return Result<ClassPtr>::Fail(failure.reason);
    } catch (const std::bad_alloc&) {
        return Result<ClassPtr>::Fail("out of memory");
    }
}

Result<parsed::ParsedStream> ReadRecords(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    if (bytes.size() > limits.maxInputBytes) return TooLarge<parsed::ParsedStream>(bytes.size(), limits);
    try {
        return Result<parsed::ParsedStream>::Ok(ParseAndCheck(bytes, limits));
    } catch (const ReadFailure& failure) {
        return Result<parsed::ParsedStream>::Fail(failure.reason);
    } catch (const std::bad_alloc&) {
        return Result<parsed::ParsedStream>::Fail("out of memory");
    }
}

}  // namespace rollworks::nrbf
