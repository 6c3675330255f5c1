// Persistent signal bindings: listeners that scene data attaches to a component's signal, each
// calling a reflected method of a target component. Every binding is also recorded, so that
// cloning the owner can bind the copy the same way (with its target remapped); listeners that
// code adds are not recorded and are never copied.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Reflect.h"

namespace rollworks {

struct SignalBinding {
    std::string signalField;  // the signal's field path in its owner: "onClick", "triggers[0].callback"
    Ref<Component> target;
    std::string method;
    PlainValue argument;  // monostate when none is authored
};

class SignalBindings {
public:
    // Adds a persistent listener to `signal`, the field `signalField` of `owner`, that calls
    // `method` of `target` with `argument`. Without an authored argument a one-argument method
    // receives the signal's own argument, which must then be of the method's type. Returns an
    // empty text on success, otherwise why the binding cannot be made (nothing is bound then).
    static std::string Bind(Component& owner, std::string signalField, const FieldRef& signal, Component& target,
                            std::string method, PlainValue argument);

    // The bindings recorded for `owner`, or nullptr when it has none.
    static const std::vector<SignalBinding>* Of(const Component& owner);
};

}  // namespace rollworks
