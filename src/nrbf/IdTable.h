// Object and library ids to positions. A formatter numbers its objects from one counter, so the ids of a stream
// stay below its size: those sit in a flat table, and only a writer that numbers far beyond them pays for hashing.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace rollworks::nrbf {

class IdTable {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    // Ids in [-denseBound, denseBound] take the flat table.
    explicit IdTable(std::size_t denseBound = 0);

    // False, and nothing changed, if `id` already has a position.
    bool Insert(std::int32_t id, std::uint32_t position);
    // kNone if `id` has none.
    std::uint32_t Find(std::int32_t id) const;

private:
    std::int64_t bound_;
    std::vector<std::uint32_t> dense_;  // position of id at [id + bound_]
    std::unordered_map<std::int32_t, std::uint32_t> sparse_;
};

}  // namespace rollworks::nrbf
