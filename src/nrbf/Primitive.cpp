/*
 * Classifies the stream's primitive type codes: a raw byte is tested for naming a value type, and
 * the enumerator made from it maps to a width on the wire or a printable name.
 */
#include "nrbf/Primitive.h"

namespace rollworks::nrbf {

bool IsValuePrimitiveType(std::uint8_t code) {
    // The second test cuts out the hole between Char (3) and Decimal (5), so a byte that passes
    // can be cast to a listed enumerator; 0 and 17 fail.
    return code >= 1 && code <= 16 && code != 4;
}

std::size_t FixedSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        // The width of these two depends on the value, so a caller must handle them before using
        // the result as a byte count, as WriteRaw in Writer.cpp does.
        case PrimitiveType::Char:
        case PrimitiveType::Decimal:
            break;
    }
    return 0;
}

const char* PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
    }
    // Reached only by a value outside the enumerators, such as one cast from 4.
    return "?";
}

}  // namespace rollworks::nrbf
