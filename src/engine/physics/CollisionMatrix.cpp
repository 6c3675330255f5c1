/*
 * Edits the layer table symmetrically, so a pair gives the same answer in either order.
 */
#include "engine/physics/CollisionMatrix.h"

namespace rollworks {

void CollisionMatrix::Set(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return;
    // Switching off (1, 3) clears bit 3 of row 1 and bit 1 of row 3.
    auto set = [collide](std::uint32_t& row, int bit) { row = collide ? row | (1u << bit) : row & ~(1u << bit); };
    set(rows_[static_cast<std::size_t>(a)], b);
    set(rows_[static_cast<std::size_t>(b)], a);
}

void CollisionMatrix::Set(std::string_view a, std::string_view b, bool collide) {
    Set(Layers::Register(a), Layers::Register(b), collide);
}

}  // namespace rollworks
