// The handle table: one slot per live object, recycled with a new generation.
#include "engine/core/Object.h"

#include <vector>

namespace rollworks {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never issued, so a default handle is empty
    std::vector<std::uint32_t> freeSlots;
    std::uint64_t nextId = 1;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object(std::string name) : name_(std::move(name)) {
    HandleTable& table = Table();
    id_ = table.nextId++;
    std::uint32_t slot;
    if (!table.freeSlots.empty()) {
        slot = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(table.slots.size());
        table.slots.push_back({});
    }
    table.slots[slot].object = this;
    handle_ = {slot, table.slots[slot].generation};
}

Object::~Object() {
    // Does nothing for an object that was marked before. Either way the slot's generation has
    // moved on before the slot can be reused, so the next owner's handle differs from the old
    // ones.
    MarkDestroyed();
    Table().freeSlots.push_back(handle_.slot);
}

void Object::MarkDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    Slot& slot = Table().slots[handle_.slot];
    slot.object = nullptr;
    // Handles keep the generation they were issued with: once the object in slot 3 with generation
    // 1 is marked, the slot holds 2, so {3, 1} resolves to nullptr even after a new object takes
    // the slot as {3, 2}.
    ++slot.generation;
}

Object* Object::Resolve(ObjectHandle handle) {
    const HandleTable& table = Table();
    if (handle.slot == 0 || handle.slot >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[handle.slot];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace rollworks
