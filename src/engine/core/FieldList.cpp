/*
 * Turns a Reflect call into searchable lists: a collector is passed in as the Fields visitor and
 * stores what is reported, in declaration order. The stored refs point into the component or
 * record itself, so a list must not outlive the object it came from.
 */
#include "engine/core/FieldList.h"

#include "engine/core/Component.h"

namespace rollworks {

class FieldList::Collector : public Fields {
public:
    explicit Collector(FieldList& list) : list_(list) {}
    using Fields::Method;
    void Field(std::string_view name, const FieldRef& field) override {
        list_.fields_.push_back({std::string(name), field});
    }
    void Method(std::string_view name, const MethodRef& method) override {
        list_.methods_.push_back({std::string(name), method});
    }

private:
    FieldList& list_;
};

FieldList FieldList::Of(Component& component) {
    FieldList list;
    Collector collector(list);
    component.Reflect(collector);
    return list;
}

// The ref must be of kind Record, as recordAccess is used unchecked. A record nested inside stays
// a single field and is not flattened.
FieldList FieldList::OfRecord(const FieldRef& record) {
    FieldList list;
    Collector collector(list);
    record.recordAccess->reflect(record.storage, collector);
    return list;
}

// A linear search; the pointer refers into this list and is valid as long as the list is.
const FieldRef* FieldList::Find(std::string_view name) const {
    for (const NamedField& field : fields_)
        if (field.name == name) return &field.ref;
    return nullptr;
}

const MethodRef* FieldList::FindMethod(std::string_view name) const {
    for (const NamedMethod& method : methods_)
        if (method.name == name) return &method.method;
    return nullptr;
}

}  // namespace rollworks
