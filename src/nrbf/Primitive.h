// Primitive values of the stream: the run time's built-in numeric, boolean, character and time types.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "nrbf/BitCast.h"
#include "nrbf/DateTime.h"

namespace rollworks::nrbf {

// The stream's numbering of the primitive types; 4 is unused, 17 (Null) and 18 (String) never name a value.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

bool IsValuePrimitiveType(std::uint8_t code);
// Bytes on the wire; 0 for the two variable-length types (Char is UTF-8, Decimal is text).
std::size_t FixedSize(PrimitiveType type);
const char* PrimitiveTypeName(PrimitiveType type);

// One primitive value other than Decimal (see Decimal in Graph.h). `bits` holds the value's little-endian
// bit pattern zero-extended to 64 bits; for Char it holds the Unicode code point.
struct Primitive {
    PrimitiveType type = PrimitiveType::Int32;
    std::uint64_t bits = 0;

    static Primitive Bool(bool v) { return {PrimitiveType::Boolean, v ? 1u : 0u}; }
    static Primitive Int32(std::int32_t v) { return {PrimitiveType::Int32, static_cast<std::uint32_t>(v)}; }
    static Primitive Int64(std::int64_t v) { return {PrimitiveType::Int64, static_cast<std::uint64_t>(v)}; }
    static Primitive Single(float v) { return {PrimitiveType::Single, BitCast<std::uint32_t>(v)}; }
    static Primitive Double(double v) { return {PrimitiveType::Double, BitCast<std::uint64_t>(v)}; }
    static Primitive Date(const nrbf::DateTime& v) { return {PrimitiveType::DateTime, v.ToRaw()}; }

    // The run time reads any non-zero byte as true.
    bool AsBool() const { return bits != 0; }
    std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
    std::int64_t AsInt64() const { return static_cast<std::int64_t>(bits); }
    float AsSingle() const { return BitCast<float>(static_cast<std::uint32_t>(bits)); }
    double AsDouble() const { return BitCast<double>(bits); }
    // The reader only builds DateTime values whose ticks are in range.
    nrbf::DateTime AsDateTime() const { return nrbf::DateTime::FromRaw(bits).value_or(nrbf::DateTime{}); }

    bool operator==(const Primitive&) const = default;
};

}  // namespace rollworks::nrbf
