/*
 * Stores positions by id, in the flat table when the shifted id falls inside it and in the hash
 * map otherwise.
 */
#include "nrbf/IdTable.h"

namespace rollworks::nrbf {

IdTable::IdTable(std::size_t denseBound)
    : bound_(static_cast<std::int64_t>(denseBound)), dense_(2 * denseBound + 1, kNone) {}

bool IdTable::Insert(std::int32_t id, std::uint32_t position) {
    // Widened first, so the sum cannot overflow. With a bound of 64 the table has 129 entries, and
    // id -64 sits at 0, id 64 at 128.
    const std::int64_t at = std::int64_t{id} + bound_;
    if (at >= 0 && at < static_cast<std::int64_t>(dense_.size())) {
        std::uint32_t& slot = dense_[static_cast<std::size_t>(at)];
        if (slot != kNone) return false;
        slot = position;
        return true;
    }
    return sparse_.emplace(id, position).second;
}

std::uint32_t IdTable::Find(std::int32_t id) const {
    const std::int64_t at = std::int64_t{id} + bound_;
    if (at >= 0 && at < static_cast<std::int64_t>(dense_.size())) return dense_[static_cast<std::size_t>(at)];
    auto it = sparse_.find(id);
    return it == sparse_.end() ? kNone : it->second;
}

}  // namespace rollworks::nrbf
