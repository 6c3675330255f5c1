// What field values cannot resolve by themselves while a file is read: the objects that
// reference values name by node path, and the targets of signal bindings. The file builder
// answers these; the field reader only asks.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Reflect.h"

namespace rollworks {

class SceneFileLinks {
public:
    virtual ~SceneFileLinks() = default;
    // The object a reference value names (nullptr for a null value). False, with `error` set,
    // when the value does not name an object of an accepted type.
    virtual bool ResolveReference(const nlohmann::json& value, const RefAccess& access, Object*& out,
                                  std::string& error) = 0;
    // Binds one authored listener of the signal at `fieldPath` of the component being read.
    virtual bool BindSignal(const nlohmann::json& binding, const FieldRef& signal, const std::string& fieldPath,
                            std::string& error) = 0;
};

}  // namespace rollworks
