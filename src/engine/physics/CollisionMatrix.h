// Which layers touch which: by default every layer meets every other; pairs switched off
// neither collide nor report trigger entries.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Layers.h"

namespace rollworks {

class CollisionMatrix {
public:
    CollisionMatrix() { rows_.fill(~0u); }

    bool Collides(int a, int b) const {
        if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return true;
        return (rows_[static_cast<std::size_t>(a)] >> b) & 1u;
    }
    // Out-of-range layers are ignored.
    void Set(int a, int b, bool collide);
    // By layer name; names not registered yet are registered.
    void Set(std::string_view a, std::string_view b, bool collide);

private:
    std::array<std::uint32_t, Layers::kCount> rows_;
};

}  // namespace rollworks
