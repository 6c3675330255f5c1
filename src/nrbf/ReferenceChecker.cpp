/*
 * Walks the record graph depth-first from the root and throws at the first mismatch. Visit handles
 * one record and VisitSlot one of its values; the two call each other until a value leads to no
 * further record. One state per record, shared by the whole walk, tells a finished record from one
 * still open higher up the path.
 */
#include "nrbf/ReferenceChecker.h"

#include "nrbf/ByteCursor.h"

namespace rollworks::nrbf {

namespace {

using namespace parsed;

[[noreturn]] void Fail(const std::string& reason) {
    throw ReadFailure{reason};
}

class ReferenceChecker {
public:
    // Both arguments are kept by reference, so they must outlive the checker.
    ReferenceChecker(const ParsedStream& stream, const ReadLimits& limits)
        : stream_(stream), limits_(limits), state_(stream.records.size(), State::Unvisited) {}

    void Run() {
        const Record* root = stream_.Find(stream_.rootId);
        if (!root) Fail("the root id " + std::to_string(stream_.rootId) + " names no object");
        if (root->kind != RecordKind::Class) Fail("the root is not a class instance");
        Visit(*root, Type{}, 0);
    }

private:
    // InProgress marks the records on the current path, so meeting one again is a cycle. Meeting a
    // Done record is plain sharing: if A holds B and C, and both refer to D, D's slots are walked
    // once.
    enum class State : std::uint8_t { Unvisited, InProgress, Done };

    void VisitSlot(const Type& declared, const Slot& slot, int depth) {
        switch (slot.kind) {
            case SlotKind::Null:
            case SlotKind::NullRun:
                return;
            case SlotKind::Primitive:
            case SlotKind::Decimal:
                CheckPrimitive(declared);
                return;
            case SlotKind::Reference: {
                const Record* target = stream_.Find(slot.Id());
                if (!target) Fail("reference to undefined object id " + std::to_string(slot.Id()));
                Visit(*target, declared, depth + 1);
                return;
            }
            // A nested record is addressed by its index in the record list, not by an object id,
            // so there is no id to look up.
            case SlotKind::Nested:
                Visit(stream_.records[slot.value], declared, depth + 1);
                return;
        }
    }

    // Raw primitives always match their slot; a typed primitive may only stand where any object may.
    static void CheckPrimitive(const Type& declared) {
        switch (declared.kind) {
            case BinaryType::Primitive:
            case BinaryType::Object:
            case BinaryType::SystemClass:
            case BinaryType::Class:
                return;
            default:
                Fail("a primitive value where an array or string is declared");
        }
    }

    static void CheckKind(const Type& declared, const Record& record) {
        const bool isString = record.kind == RecordKind::String;
        const bool isArray = record.kind == RecordKind::Array;
        bool fits = true;
        switch (declared.kind) {
            case BinaryType::Primitive:
                fits = false;
                break;
            case BinaryType::String:
                fits = isString;
                break;
            case BinaryType::Object:
                break;
            // Only strings are refused. Arrays pass, and the class name is not compared with the
            // declared one.
            case BinaryType::SystemClass:
            case BinaryType::Class:
                fits = !isString;
                break;
            case BinaryType::ObjectArray:
                fits = isArray && record.itemType.kind == BinaryType::Object;
                break;
            case BinaryType::StringArray:
                fits = isArray && record.itemType.kind == BinaryType::String;
                break;
            case BinaryType::PrimitiveArray:
                fits = isArray && record.itemType.kind == BinaryType::Primitive &&
                       record.itemType.primitive == declared.primitive;
                break;
        }
        if (!fits) Fail("object id " + std::to_string(record.id) + " does not have the declared kind");
    }

    void Visit(const Record& record, const Type& declared, int depth) {
        // Comes before the Done test because slots with different declared types may lead to the
        // same record, and each of them has to be checked.
        CheckKind(declared, record);
        // Strings refer to nothing, so they need no state and do not count against the depth
        // limit.
        if (record.kind == RecordKind::String) return;
        State& state = state_[stream_.IndexOf(record)];
        if (state == State::Done) return;
        if (state == State::InProgress) Fail("object id " + std::to_string(record.id) + " contains itself");
        // The root has depth 0. With a limit of 2, root to A to B passes, while an object below B
        // has depth 3 and throws.
        if (depth > limits_.maxReferenceDepth)
            Fail("objects nested deeper than " + std::to_string(limits_.maxReferenceDepth));
        state = State::InProgress;
        const std::span<const Slot> slots = stream_.SlotsOf(record);
        if (record.kind == RecordKind::Class) {
            // Slots and members are paired by index, which relies on the class record having one
            // slot per member.
            const std::span<const parsed::Member> members = stream_.MembersOf(stream_.LayoutOf(record));
            for (std::size_t i = 0; i < slots.size(); ++i) VisitSlot(members[i].type, slots[i], depth);
        } else {
            for (const Slot& item : slots) VisitSlot(record.itemType, item, depth);
        }
        state_[stream_.IndexOf(record)] = State::Done;
    }

    const ParsedStream& stream_;
    const ReadLimits& limits_;
    std::vector<State> state_;
};

}  // namespace

void CheckReferences(const ParsedStream& stream, const ReadLimits& limits) {
    ReferenceChecker(stream, limits).Run();
}

}  // namespace rollworks::nrbf
