// The flat form of a stream after parsing and before references are resolved: records by position,
// references still as ids.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "nrbf/Graph.h"

namespace rollworks::nrbf::parsed {

struct Reference {
    std::int32_t id;
};
struct Nested {
    std::uint32_t record;  // index into ParsedStream::records
};
using Slot = std::variant<std::monostate, Primitive, Decimal, Reference, Nested>;

struct Layout {
    std::string name;
    std::string library;  // empty for a core-library type
    std::vector<std::string> memberNames;
    std::vector<TypeInfo> memberTypes;
};

struct ClassRecord {
    std::uint32_t layout;  // index into ParsedStream::layouts
    std::vector<Slot> values;
};
struct ArrayRecord {
    TypeInfo itemType;
    std::vector<Slot> items;
};
struct StringRecord {
    std::string text;
};

struct Record {
    std::int32_t id;
    std::variant<ClassRecord, ArrayRecord, StringRecord> body;
};

struct ParsedStream {
    std::int32_t rootId = 0;
    std::vector<Record> records;
    std::vector<Layout> layouts;
    std::unordered_map<std::int32_t, std::uint32_t> recordById;
};

}  // namespace rollworks::nrbf::parsed
