/*
 * Keeps two maps, name to factory and type to name, so that a component can be made from a name
 * and a live one traced back to it.
 */
#include "engine/core/ComponentRegistry.h"

#include <algorithm>

namespace rollworks {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(std::string name, std::type_index type, Factory factory) {
    // The name is copied here before the next line moves it away. Registering a name again
    // replaces its factory.
    names_[type] = name;
    factories_[std::move(name)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    const auto it = factories_.find(std::string(name));
    return it == factories_.end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) const {
    return factories_.contains(std::string(name));
}

const std::string& ComponentRegistry::NameOf(const Component& component) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    // typeid of a polymorphic object gives its most derived type, even through a base reference.
    const auto it = names_.find(typeid(component));
    return it == names_.end() ? none : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : factories_) names.push_back(name);
    // Hash map order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace rollworks
