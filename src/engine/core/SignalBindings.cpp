/*
 * Connects a component's signal to a reflected method of a target component and remembers the
 * connection. Bind looks the method up through the target's Reflect, settles which argument the
 * call will get, attaches a listener to the signal and only then records the binding in one table
 * keyed by owner id, which Of reads back. A failure at any step returns its text before anything
 * is recorded.
 */
#include "engine/core/SignalBindings.h"

#include <optional>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace rollworks {
namespace {

struct OwnerBindings {
    ObjectHandle owner;
    std::vector<SignalBinding> bindings;
};

// Keyed by object id, which is never reused. Entries of destroyed owners are swept whenever the
// table has doubled since the last sweep, so it stays proportional to the live owners.
struct BindingTable {
    std::unordered_map<std::uint64_t, OwnerBindings> owners;
    std::size_t sweepAt = 64;

    void SweepIfGrown() {
        if (owners.size() < sweepAt) return;
        std::erase_if(owners, [](const auto& entry) { return Object::Resolve(entry.second.owner) == nullptr; });
        // With 40 owners left after a sweep the next one waits for 144 entries; the added 64 keeps
        // a small table from being swept on every bind.
        sweepAt = 2 * owners.size() + 64;
    }
};

BindingTable& Table() {
    static BindingTable table;
    return table;
}

// Finds one bindable method by name without collecting the others.
class MethodFinder : public Fields {
public:
    explicit MethodFinder(std::string_view name) : name_(name) {}
    using Fields::Method;
    void Field(std::string_view, const FieldRef&) override {}
    void Method(std::string_view name, const MethodRef& method) override {
        // The first match wins; a later method of the same name is ignored.
        if (!found && name == name_) found = method;
    }
    std::optional<MethodRef> found;

private:
    // Only a view, so the string given to the constructor must outlive the search.
    std::string_view name_;
};

const char* TypeName(const PlainValue& value) {
    // The cases are positions in the PlainValue variant and must follow the order of its
    // alternatives.
    switch (value.index()) {
        case 1:
            return "a bool";
        case 2:
            return "an integer";
        case 3:
            return "a float";
        case 4:
            return "a text";
        default:
            return "nothing";
    }
}

// The authored argument as the method's parameter type; integers widen to floats.
bool Convert(const PlainValue& argument, const PlainValue& parameter, PlainValue& out) {
    if (argument.index() == parameter.index()) {
        out = argument;
        return true;
    }
    // An authored 3 becomes 3.0 for a float parameter, but 3.0 for an integer parameter is
    // refused.
    if (std::holds_alternative<float>(parameter) && std::holds_alternative<int>(argument)) {
        out = static_cast<float>(std::get<int>(argument));
        return true;
    }
    return false;
}

}  // namespace

std::string SignalBindings::Bind(Component& owner, std::string signalField, const FieldRef& signal, Component& target,
                                 std::string method, PlainValue argument) {
    MethodFinder finder(method);
    target.Reflect(finder);
    const std::optional<MethodRef>& found = finder.found;
    if (!found) {
        const std::string& type = ComponentRegistry::Instance().NameOf(target);
        return "'" + method + "' is not a bindable method of " + (type.empty() ? "the target" : type);
    }
    const PlainValue& parameter = found->parameter;
    PlainValue given;
    bool passSignalArgument = false;
    if (std::holds_alternative<std::monostate>(parameter)) {
        if (!std::holds_alternative<std::monostate>(argument))
            return "method '" + method + "' takes no argument, but one is given";
    } else if (!std::holds_alternative<std::monostate>(argument)) {
        if (!Convert(argument, parameter, given))
            return "method '" + method + "' takes " + TypeName(parameter) + ", but the argument is " +
                   TypeName(argument);
    } else if (signal.signalAccess->signalArgument.index() == parameter.index()) {
        // Here the types must match exactly: unlike an authored integer, a signal's integer is not
        // widened for a float parameter.
        passSignalArgument = true;
    } else {
        return "method '" + method + "' takes " + TypeName(parameter) + " and the signal passes " +
               TypeName(signal.signalAccess->signalArgument) + "; give an argument";
    }

    Ref<Component> targetRef(target);
    // Copied because the listener outlives this call, and the finder with it.
    auto invoke = found->invoke;
    const bool bound = signal.signalAccess->bind(
        signal.storage, [targetRef, invoke, given, passSignalArgument](const PlainValue& signalArgument) {
            // A destroyed target makes the binding do nothing, like any empty reference.
            if (Component* live = targetRef.get()) invoke(*live, passSignalArgument ? signalArgument : given);
        });
    if (!bound) return "the signal cannot call method '" + method + "'";

    BindingTable& table = Table();
    table.SweepIfGrown();
    OwnerBindings& entry = table.owners[owner.id()];
    // The sweep resolves this handle to tell whether the owner still exists.
    entry.owner = owner.handle();
    entry.bindings.push_back({std::move(signalField), targetRef, std::move(method), std::move(argument)});
    return {};
}

// The vector belongs to the table: a later Bind for the same owner may move its elements, and a
// sweep drops it once the owner is destroyed.
const std::vector<SignalBinding>* SignalBindings::Of(const Component& owner) {
    const BindingTable& table = Table();
    const auto it = table.owners.find(owner.id());
    return it == table.owners.end() ? nullptr : &it->second.bindings;
}

}  // namespace rollworks
