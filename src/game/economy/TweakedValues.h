// Common base of the tweak records: the registry files each record under its concrete kind,
// and a balancer asks for the kind it understands.
#pragma once

#include <typeindex>
#include <typeinfo>

namespace rollworks {

class TweakedValues {
public:
    virtual ~TweakedValues() = default;

    // The record's concrete kind, the key it is filed under.
    std::type_index Kind() const { return typeid(*this); }

protected:
    TweakedValues() = default;
    TweakedValues(const TweakedValues&) = default;
    TweakedValues& operator=(const TweakedValues&) = default;
};

}  // namespace rollworks
