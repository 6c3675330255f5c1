#include "engine/core/Signal.h"

namespace rollworks::detail {

std::uint64_t NextConnectionId() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace rollworks::detail
