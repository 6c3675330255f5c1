// The reflected fields and bindable methods of a component or record, by name: what the scene
// loader looks values up in, and what an inspector lists and edits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"

namespace rollworks {

struct NamedField {
    std::string name;
    FieldRef ref;
};

struct NamedMethod {
    std::string name;
    MethodRef method;
};

class FieldList {
public:
    static FieldList Of(Component& component);
    // The fields of a nested record (a FieldRef of kind Record).
    static FieldList OfRecord(const FieldRef& record);

    const std::vector<NamedField>& fields() const { return fields_; }
    const std::vector<NamedMethod>& methods() const { return methods_; }
    const FieldRef* Find(std::string_view name) const;
    const MethodRef* FindMethod(std::string_view name) const;

private:
    class Collector;
    std::vector<NamedField> fields_;
    std::vector<NamedMethod> methods_;
};

}  // namespace rollworks
