/*
 * Turns the flat records into linked objects by walking depth first from the root. ResolveSlot
 * converts one value and calls Resolve for a reference or a nested record, which in turn resolves
 * the slots of that record. Finished classes and arrays are kept by record index, so a second
 * reference gets the same shared pointer. Slot targets are dereferenced without a test, so
 * CheckReferences must have passed the stream first.
 */
#include "nrbf/GraphResolver.h"

#include "nrbf/ByteCursor.h"

namespace rollworks::nrbf {

namespace {

using namespace parsed;

TypeInfo Owned(const Type& t) {
    return {t.kind, t.primitive, std::string(t.className), std::string(t.library)};
}

class GraphResolver {
public:
    GraphResolver(const ParsedStream& stream, const ReadLimits& limits)
        : stream_(stream),
          stringBudget_(limits.stringBytesPerInputByte * stream.input.size() + 65536),
          resolved_(stream.records.size()) {}

    ClassPtr Run() { return std::get<ClassPtr>(Resolve(*stream_.Find(stream_.rootId))); }

private:
    Value ResolveSlot(const Slot& slot) {
        switch (slot.kind) {
            case SlotKind::Primitive:
                return Primitive{slot.primitive, slot.value};
            case SlotKind::Decimal:
                return Decimal{std::string(stream_.DecimalText(slot))};
            case SlotKind::Reference:
            case SlotKind::Nested:
                return Resolve(*stream_.Target(slot));
            default:
                return std::monostate{};
        }
    }

    void AddItems(ArrayObject& array, std::span<const Slot> slots) {
        for (const Slot& item : slots) {
            if (item.kind == SlotKind::NullRun) {
                // A run of 5 becomes five separate null items here, so item positions match the
                // declared array.
                array.items.insert(array.items.end(), item.value, std::monostate{});
            } else {
                array.items.push_back(ResolveSlot(item));
            }
        }
    }

    // Each object is built once, in the order the check walked them, so the recursion stays within its depth.
    Value Resolve(const Record& record) {
        // Strings skip the table of finished values and are copied at each use, so the bytes are
        // charged every time.
        if (record.kind == RecordKind::String) {
            stringBytes_ += record.text.size();
            if (stringBytes_ > stringBudget_) throw ReadFailure{"strings referenced too often"};
            return std::string(record.text);
        }
        Value& done = resolved_[stream_.IndexOf(record)];
        // Null marks a record not yet built. The entry is filled only after the children are done,
        // so a cycle would recurse without end.
        if (!std::holds_alternative<std::monostate>(done)) return done;

        Value result;
        const std::span<const Slot> slots = stream_.SlotsOf(record);
        if (record.kind == RecordKind::Class) {
            const Layout& layout = stream_.LayoutOf(record);
            const std::span<const parsed::Member> members = stream_.MembersOf(layout);
            auto object = std::make_shared<ClassObject>();
            object->name = layout.name;
            object->library = layout.library;
            object->valueType = record.id < 0;  // only inline structs carry negative ids
            object->members.reserve(slots.size());
            for (std::size_t i = 0; i < slots.size(); ++i) {
                object->members.push_back(
                    {std::string(members[i].name), Owned(members[i].type), ResolveSlot(slots[i])});
            }
            result = std::move(object);
        } else {
            auto array = std::make_shared<ArrayObject>();
            array->itemType = Owned(record.itemType);
            // The length counts null runs in full, so expanding them stays within this
            // reservation.
            array->items.reserve(record.length);
            AddItems(*array, slots);
            result = std::move(array);
        }
        resolved_[stream_.IndexOf(record)] = result;
        return result;
    }

    const ParsedStream& stream_;
    std::size_t stringBudget_;
    std::size_t stringBytes_ = 0;
    std::vector<Value> resolved_;
};

}  // namespace

ClassPtr ResolveGraph(const ParsedStream& stream, const ReadLimits& limits) {
    return GraphResolver(stream, limits).Run();
}

}  // namespace rollworks::nrbf
