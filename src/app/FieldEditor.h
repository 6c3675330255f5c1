// The debug inspector's field visitor: shows every reflected field of a component as an
// editable widget (numbers, text, vectors, rotations as angles, colours, enumerations by name,
// nested records and lists); references and signals are shown, not edited.
#pragma once

#include "engine/core/Reflect.h"

namespace rollworks {

class FieldEditor : public Fields {
public:
    void Field(std::string_view name, const FieldRef& field) override;
    void Method(std::string_view name, const MethodRef& method) override;
    // Whether any edit was made during this visit.
    bool changed() const { return changed_; }

    // The node that the "call" buttons of bound methods without arguments act on.
    Component* target = nullptr;

private:
    bool changed_ = false;
};

}  // namespace rollworks
