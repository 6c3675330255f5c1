// The components of one type that are enabled on active nodes of a live scene, kept by their
// enable and disable hooks, so drawing and simulation never walk the whole scene graph. A
// template store (a scene that is not live) runs no hooks, so its copies never appear here.
#pragma once

#include <cstddef>
#include <vector>

namespace rollworks {

template <class T>
class EnabledSet {
public:
    static const std::vector<T*>& Items() { return items(); }

    // Called from the enable hook; `slot` is the member that remembers the position.
    static void Add(T* item, std::ptrdiff_t& slot) {
        if (slot >= 0) return;
        slot = static_cast<std::ptrdiff_t>(items().size());
        items().push_back(item);
    }
    // Called from the disable hook. The last item takes the freed place (order is not kept).
    static void Remove(std::ptrdiff_t& slot, std::ptrdiff_t T::*slotMember) {
        if (slot < 0) return;
        auto& list = items();
        T* last = list.back();
        list[static_cast<std::size_t>(slot)] = last;
        last->*slotMember = slot;
        list.pop_back();
        slot = -1;
    }

private:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace rollworks
