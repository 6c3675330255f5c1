/*
 * Finds a class member by exact name, giving null if there is none.
 */
#include "nrbf/Graph.h"

namespace rollworks::nrbf {

const Member* ClassObject::Find(std::string_view memberName) const {
    for (const Member& m : members) {
        if (m.name == memberName) return &m;
    }
    return nullptr;
}

}  // namespace rollworks::nrbf
