#include "nrbf/Reader.h"

#include <new>

#include "nrbf/ByteCursor.h"
#include "nrbf/GraphResolver.h"
#include "nrbf/RecordParser.h"

namespace rollworks::nrbf {

Result<ClassPtr> Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    if (bytes.size() > limits.maxInputBytes) {
        return Result<ClassPtr>::Fail("input of " + std::to_string(bytes.size()) + " bytes exceeds the limit of " +
                                      std::to_string(limits.maxInputBytes));
    }
    try {
        const parsed::ParsedStream stream = ParseRecords(bytes, limits);
        return Result<ClassPtr>::Ok(ResolveGraph(stream, limits, bytes.size()));
    } catch (const ReadFailure& failure) {
        return Result<ClassPtr>::Fail(failure.reason);
    } catch (const std::bad_alloc&) {
        return Result<ClassPtr>::Fail("out of memory");
    }
}

}  // namespace rollworks::nrbf
