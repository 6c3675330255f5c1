/*
 * Writes JSON values into reflected fields after checking them against the field's kind.
 * ReadFields matches the keys of an object to fields and hands the values to Read, which recurses
 * for records and lists and leaves references and signals to links_. The first problem ends the
 * walk: Fail stores the path and message, and false travels back up through the callers. Fields
 * written before that point keep their new values, so a caller that needs all or nothing must read
 * into a copy.
 */
#include "engine/core/FieldReader.h"
#include "engine/core/EulerAngles.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace rollworks {
namespace {

using nlohmann::json;

// Ends a message with the JSON type that was found, such as ", got string".
std::string Got(const json& value) {
    return std::string(", got ") + value.type_name();
}

bool AsFloat(const json& value, float& out) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    // Converting a double beyond the float range is undefined, so 1e39 is refused before the cast.
    // The negated comparison also refuses NaN, for which <= is false.
    if (!(std::abs(number) <= FLT_MAX)) return false;
    out = static_cast<float>(number);
    return true;
}

}  // namespace

// Returns false so that a caller can record the error and leave in one statement.
bool FieldReader::Fail(const std::string& path, std::string message) {
    errorField_ = path;
    error_ = std::move(message);
    return false;
}

// Walks the keys of the JSON, not the fields: a field without a key keeps its value, while a key
// without a field is an error, which brings misspelled names to light.
bool FieldReader::ReadFields(const json& object, const FieldList& fields, const std::string& path) {
    if (!object.is_object()) return Fail(path, "expected an object of field values" + Got(object));
    for (const auto& [name, value] : object.items()) {
        // Inside "merge" the key "price" becomes "merge.price"; at the top level it is just
        // "price", without a dot.
        const std::string fieldPath = path.empty() ? name : path + "." + name;
        const FieldRef* field = fields.Find(name);
        if (!field) return Fail(fieldPath, "no such field");
        if (!Read(value, *field, fieldPath)) return false;
    }
    return true;
}

bool FieldReader::Read(const json& value, const FieldRef& field, const std::string& path) {
    switch (field.kind) {
        case FieldKind::Bool:
            if (!value.is_boolean()) return Fail(path, "expected true or false" + Got(value));
            field.As<bool>() = value.get<bool>();
            return true;
        case FieldKind::Int: {
            // A number written as 3.0 is stored as floating point and is refused here.
            if (!value.is_number_integer()) return Fail(path, "expected an integer" + Got(value));
            // The library keeps unsigned and signed integers apart. An unsigned value is compared
            // as such, because 18446744073709551615 read as signed would turn into -1 and pass the
            // range check.
            const bool fits = value.is_number_unsigned()
                                  ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                  : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                        value.get<std::int64_t>() <= std::numeric_limits<int>::max();
            if (!fits) return Fail(path, "integer out of range");
            field.As<int>() = static_cast<int>(value.get<std::int64_t>());
            return true;
        }
        case FieldKind::Float:
            if (!AsFloat(value, field.As<float>())) return Fail(path, "expected a number" + Got(value));
            return true;
        case FieldKind::Double:
            if (!value.is_number()) return Fail(path, "expected a number" + Got(value));
            field.As<double>() = value.get<double>();
            return true;
        case FieldKind::String:
            if (!value.is_string()) return Fail(path, "expected a text" + Got(value));
            field.As<std::string>() = value.get<std::string>();
            return true;
        case FieldKind::Vec2:
            return ReadNumbers(value, &field.As<glm::vec2>().x, 2, path);
        // The components of a glm vector lie one after another, so the address of x serves as an
        // array of floats.
        case FieldKind::Vec3:
            return ReadNumbers(value, &field.As<glm::vec3>().x, 3, path);
        case FieldKind::Vec4:
            return ReadNumbers(value, &field.As<glm::vec4>().x, 4, path);
        case FieldKind::Quat:
            return ReadQuat(value, field.As<glm::quat>(), path);
        case FieldKind::Color:
            return ReadColor(value, field.As<Color>(), path);
        case FieldKind::Enum:
            return ReadEnum(value, field, path);
        case FieldKind::Ref: {
            Object* object = nullptr;
            std::string error;
            // The reference is assigned after it resolves, so a failed lookup leaves the old one
            // in place.
            if (!links_.ResolveReference(value, *field.refAccess, object, error)) return Fail(path, error);
            field.As<RefBase>().SetObject(object);
            return true;
        }
        case FieldKind::List:
            return ReadList(value, field, path);
        case FieldKind::Record:
            return ReadFields(value, FieldList::OfRecord(field), path);
        case FieldKind::Signal: {
            if (!value.is_array()) return Fail(path, "expected a list of bindings" + Got(value));
            // The links get the path of the signal field itself; the index of the binding is added
            // just for the error message.
            for (std::size_t i = 0; i < value.size(); ++i) {
                std::string error;
                if (!links_.BindSignal(value[i], field, path, error))
                    return Fail(path + "[" + std::to_string(i) + "]", error);
            }
            return true;
        }
    }
    // Reached when the kind matches none of the cases above.
    return Fail(path, "field of an unknown kind");
}

// Count may be at most 4, the size of the buffer. The numbers are gathered there and copied out at
// the end, so a bad third element does not leave a vector half changed.
bool FieldReader::ReadNumbers(const json& value, float* out, std::size_t count, const std::string& path) {
    if (!value.is_array() || value.size() != count)
        return Fail(path, "expected " + std::to_string(count) + " numbers" + Got(value));
    float read[4];
    for (std::size_t i = 0; i < count; ++i)
        if (!AsFloat(value[i], read[i])) return Fail(path, "expected " + std::to_string(count) + " numbers");
    std::copy(read, read + count, out);
    return true;
}

// The length of the array decides the meaning: three numbers are Euler degrees, four are a
// quaternion.
bool FieldReader::ReadQuat(const json& value, glm::quat& out, const std::string& path) {
    float numbers[4];
    if (value.is_array() && value.size() == 3) {
        if (!ReadNumbers(value, numbers, 3, path)) return false;
        out = FromEulerDegrees({numbers[0], numbers[1], numbers[2]});
        return true;
    }
    if (!value.is_array() || value.size() != 4)
        return Fail(path, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]" + Got(value));
    if (!ReadNumbers(value, numbers, 4, path)) return false;
    // The JSON order is x, y, z, w, but this constructor takes w first.
    const glm::quat q(numbers[3], numbers[0], numbers[1], numbers[2]);
    const float length = glm::length(q);
    // The length is a divisor next, so one near zero is refused, and the negated test catches NaN
    // as well. Other lengths are normalized: [0, 0, 0, 2] becomes [0, 0, 0, 1].
    if (!(length > 1e-6f) || !std::isfinite(length)) return Fail(path, "quaternion of zero length");
    out = q / length;
    return true;
}

bool FieldReader::ReadColor(const json& value, Color& out, const std::string& path) {
    if (value.is_string()) {
        const auto parsed = ParseHexColor(value.get_ref<const std::string&>());
        if (!parsed) return Fail(path, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        out = *parsed;
        return true;
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4))
        return Fail(path, "expected a colour \"#rrggbb\" or [r, g, b(, a)]" + Got(value));
    // With three numbers the fourth entry is not overwritten, which leaves the colour opaque.
    float channels[4] = {1, 1, 1, 1};
    if (!ReadNumbers(value, channels, value.size(), path)) return false;
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// An enum is written by name, and the position of the name in the list is the value stored: with
// the names Off, On, the text "On" sets 1. The comparison is case-sensitive.
bool FieldReader::ReadEnum(const json& value, const FieldRef& field, const std::string& path) {
    const auto& names = field.enumAccess->names;
    std::string expected;
    // Put together up front because both error messages below list the accepted names.
    for (std::size_t i = 0; i < names.size(); ++i) expected += (i ? ", " : "") + std::string(names[i]);
    if (!value.is_string()) return Fail(path, "expected one of " + expected + Got(value));
    const std::string& name = value.get_ref<const std::string&>();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) {
            field.enumAccess->set(field.storage, static_cast<int>(i));
            return true;
        }
    return Fail(path, "'" + name + "' is not one of " + expected);
}

bool FieldReader::ReadList(const json& value, const FieldRef& field, const std::string& path) {
    const ListAccess& list = *field.listAccess;
    if (!value.is_array()) return Fail(path, "expected a list" + Got(value));
    // A list of fixed size must be given in full; the check comes before the loop, so a wrong
    // count changes no element.
    if (list.fixedSize && value.size() != list.size(field.storage))
        return Fail(path, "expected exactly " + std::to_string(list.size(field.storage)) + " elements, got " +
                              std::to_string(value.size()));
    // Resized before the loop because element refs are taken by index and the elements must exist
    // by then.
    if (!list.fixedSize) list.resize(field.storage, value.size());
    // The index becomes part of the path, so an error in the third element of "levels" is reported
    // at "levels[2]", or deeper if the element is a record. Elements before the failing one are
    // already written.
    for (std::size_t i = 0; i < value.size(); ++i)
        if (!Read(value[i], list.element(field.storage, i), path + "[" + std::to_string(i) + "]")) return false;
    return true;
}

}  // namespace rollworks
