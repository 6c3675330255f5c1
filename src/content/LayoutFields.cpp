/*
 * Walks parsed JSON one step at a time, giving each step a new reader that knows its own path, and
 * throws LayoutError with that path when a value has the wrong type or range. A reader holds a
 * reference to the JSON, not a copy, so the document must outlive the readers made from it.
 */
#include "content/LayoutFields.h"

#include <cmath>
#include <cstring>

namespace rollworks {

LayoutFields LayoutFields::Field(const char* key) const {
    const std::string at = path_.empty() ? key : path_ + "." + key;
    if (!value_.is_object()) Fail("expected an object");
    // Fails through a reader with the child's path, so the message names the missing key and not
    // its parent.
    if (!value_.contains(key)) LayoutFields(value_, at).Fail("missing");
    return LayoutFields(value_.at(key), at);
}

// The index must be below Size(), which also checks that this is a list.
LayoutFields LayoutFields::Item(std::size_t index) const {
    return LayoutFields(value_.at(index), path_ + "[" + std::to_string(index) + "]");
}

std::size_t LayoutFields::Size() const {
    if (!value_.is_array()) Fail("expected a list");
    return value_.size();
}

float LayoutFields::Number() const {
    if (!value_.is_number()) Fail("expected a number");
    const double number = value_.get<double>();
    if (!std::isfinite(number) || std::abs(number) > 1e6) Fail("expected a finite number");
    return static_cast<float>(number);
}

int LayoutFields::Integer() const {
    // 3.0 is refused too, since the parser stores it as a floating-point number.
    if (!value_.is_number_integer()) Fail("expected a whole number");
    const auto number = value_.get<long long>();
    if (number < -1'000'000 || number > 1'000'000) Fail("number out of range");
    return static_cast<int>(number);
}

bool LayoutFields::Flag() const {
    if (!value_.is_boolean()) Fail("expected true or false");
    return value_.get<bool>();
}

std::string LayoutFields::Text() const {
    if (!value_.is_string()) Fail("expected text");
    return value_.get<std::string>();
}

glm::vec3 LayoutFields::Vector() const {
    if (!value_.is_array() || value_.size() != 3) Fail("expected [x, y, z]");
    // Going through Item puts the index in the path, so a bad y is reported as "offset[1]" for a
    // field "offset".
    return {Item(0).Number(), Item(1).Number(), Item(2).Number()};
}

// Catches misspelled optional keys, which would otherwise silently give the fallback.
void LayoutFields::OnlyKeys(std::initializer_list<const char*> known) const {
    if (!value_.is_object()) Fail("expected an object");
    for (const auto& [key, unused] : value_.items()) {
        bool found = false;
        for (const char* name : known) found = found || key == name;
        if (!found) LayoutFields(value_, path_.empty() ? key : path_ + "." + key).Fail("unknown field");
    }
}

void LayoutFields::Fail(const std::string& why) const {
    throw LayoutError("field '" + path_ + "': " + why);
}

}  // namespace rollworks
