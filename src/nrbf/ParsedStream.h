// The flat form of a stream after parsing and before references are resolved: records by position, their values
// in one shared slot list, references still as ids, and every text a view into the input, which must outlive it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "nrbf/Graph.h"
#include "nrbf/IdTable.h"

namespace rollworks::nrbf::parsed {

// How a member or an array item is declared, its type and library named as the stream spells them.
struct Type {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray only
    std::string_view className;                      // SystemClass and Class only
    std::string_view library;                        // Class only: the library's display name
};

struct Member {
    std::string_view name;
    Type type;
};

struct Layout {
    std::string_view name;
    std::string_view library;  // empty for a core-library type
    std::uint32_t firstMember = 0;
    std::uint32_t memberCount = 0;
};

enum class SlotKind : std::uint8_t {
    Null,
    NullRun,    // `value` consecutive null items of an array
    Primitive,  // `value` holds the bits, as in nrbf::Primitive
    Decimal,    // the text is `length` input bytes from offset `value`
    Reference,  // `value` holds the referenced id
    Nested,     // `value` holds the index of a record written in place
};

// One member value or array item.
struct Slot {
    SlotKind kind = SlotKind::Null;
    PrimitiveType primitive = PrimitiveType::Int32;
    std::uint32_t length = 0;
    std::uint64_t value = 0;

    std::int32_t Id() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }
};

enum class RecordKind : std::uint8_t { Class, Array, String };

struct Record {
    std::int32_t id = 0;
    RecordKind kind = RecordKind::Class;
    bool definesLayout = false;  // a class record with member types, whose id later records may name as metadata
    std::uint32_t layout = 0;    // Class: index into ParsedStream::layouts
    Type itemType;               // Array
    std::uint32_t length = 0;    // Array: items, null runs counted in full
    std::uint32_t firstSlot = 0;
    std::uint32_t slotCount = 0;  // Class: one per member; Array: items with each null run as one slot
    std::string_view text;        // String
};

struct ParsedStream {
    std::int32_t rootId = 0;
    std::span<const std::uint8_t> input;
    std::vector<Record> records;
    std::vector<Layout> layouts;
    std::vector<Member> members;
    std::vector<Slot> slots;
    IdTable recordById;

    std::span<const Slot> SlotsOf(const Record& r) const { return {slots.data() + r.firstSlot, r.slotCount}; }
    const Layout& LayoutOf(const Record& r) const { return layouts[r.layout]; }
    std::span<const Member> MembersOf(const Layout& l) const { return {members.data() + l.firstMember, l.memberCount}; }
    const Record* Find(std::int32_t id) const {
        const std::uint32_t at = recordById.Find(id);
        return at == IdTable::kNone ? nullptr : &records[at];
    }
    // The record a reference or a nested slot stands for; null for any other slot and for an unknown id.
    const Record* Target(const Slot& s) const {
        if (s.kind == SlotKind::Nested) return &records[s.value];
        return s.kind == SlotKind::Reference ? Find(s.Id()) : nullptr;
    }
    std::uint32_t IndexOf(const Record& r) const { return static_cast<std::uint32_t>(&r - records.data()); }
    std::string_view DecimalText(const Slot& s) const {
        return {reinterpret_cast<const char*>(input.data() + s.value), s.length};
    }
};

}  // namespace rollworks::nrbf::parsed
