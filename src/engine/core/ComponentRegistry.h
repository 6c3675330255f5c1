// Component types by name, so scene files can create them. Each module registers its own
// types in one function (RegisterPhysicsComponents, ...) that the app and tests call; there is
// no static self-registration, which static libraries would silently drop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace rollworks {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // The registry of the process.
    static ComponentRegistry& Instance();

    template <class T>
    void Register(std::string name) {
        Add(std::move(name), typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }

    // A new component of the named type, or nullptr for an unknown name.
    std::unique_ptr<Component> Create(std::string_view name) const;
    bool Has(std::string_view name) const;
    // The registered name of a component's type, or empty.
    const std::string& NameOf(const Component& component) const;
    std::vector<std::string> Names() const;

private:
    void Add(std::string name, std::type_index type, Factory factory);

    std::unordered_map<std::string, Factory> factories_;
    std::unordered_map<std::type_index, std::string> names_;
};

}  // namespace rollworks
