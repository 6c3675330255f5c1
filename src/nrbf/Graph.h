// The object graph that the reader produces and the writer consumes: class instances, arrays, strings and
// primitives, with shared ownership standing for the stream's object identity.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "nrbf/Primitive.h"

namespace rollworks::nrbf {

// How a member or an array item is declared; decides how its value is laid out.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,  // a type of the core library, named
    Class = 4,        // a type of another library, named, with that library
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

struct TypeInfo {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray only
    std::string className;                           // SystemClass and Class only
    std::string library;                             // Class only: the library's display name

    static TypeInfo Of(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
    static TypeInfo ArrayOf(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, {}}; }
    static TypeInfo String() { return {BinaryType::String, PrimitiveType::Int32, {}, {}}; }
    static TypeInfo Object() { return {BinaryType::Object, PrimitiveType::Int32, {}, {}}; }
    static TypeInfo System(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), {}};
    }
    static TypeInfo Class(std::string name, std::string lib) {
        return {BinaryType::Class, PrimitiveType::Int32, std::move(name), std::move(lib)};
    }

    bool operator==(const TypeInfo&) const = default;
};

struct Decimal {
    std::string text;  // invariant-culture digits, e.g. "1.25"
    bool operator==(const Decimal&) const = default;
};

struct ClassObject;
struct ArrayObject;
using ClassPtr = std::shared_ptr<ClassObject>;
using ArrayPtr = std::shared_ptr<ArrayObject>;

// A member's or item's value; std::monostate is null. Strings are held by value: the writer gives every
// distinct text one object id, which the run time's reader accepts for equal strings.
using Value = std::variant<std::monostate, Primitive, Decimal, std::string, ClassPtr, ArrayPtr>;

struct Member {
    std::string name;
    TypeInfo type;
    Value value;
};

struct ClassObject {
    std::string name;        // namespace-qualified type name as the stream spells it
    std::string library;     // display name of the defining library; empty for a core-library type
    bool valueType = false;  // a struct or enum: written inline where it is used, never referenced
    std::vector<Member> members;

    const Member* Find(std::string_view memberName) const;
};

struct ArrayObject {
    TypeInfo itemType;
    std::vector<Value> items;
};

}  // namespace rollworks::nrbf
