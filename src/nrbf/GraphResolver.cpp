#include "nrbf/GraphResolver.h"

#include "nrbf/ByteCursor.h"

namespace rollworks::nrbf {

namespace {

using namespace parsed;

[[noreturn]] void Fail(const std::string& reason) {
    throw ReadFailure{reason};
}

class GraphResolver {
public:
    GraphResolver(const ParsedStream& stream, const ReadLimits& limits, std::size_t inputSize)
        : stream_(stream),
          limits_(limits),
          stringBudget_(limits.stringBytesPerInputByte * inputSize + 65536),
          state_(stream.records.size(), State::Unvisited),
          resolved_(stream.records.size()) {}

    ClassPtr Run() {
        auto it = stream_.recordById.find(stream_.rootId);
        if (it == stream_.recordById.end()) Fail("the root id " + std::to_string(stream_.rootId) + " names no object");
        if (!std::holds_alternative<ClassRecord>(stream_.records[it->second].body))
            Fail("the root is not a class instance");
        return std::get<ClassPtr>(Resolve(it->second, TypeInfo::Object(), 0));
    }

private:
    enum class State : std::uint8_t { Unvisited, InProgress, Done };

    Value ResolveSlot(const TypeInfo& declared, const Slot& slot, int depth) {
        if (std::holds_alternative<std::monostate>(slot)) return std::monostate{};
        if (const auto* p = std::get_if<Primitive>(&slot)) return CheckedPrimitive(declared, *p);
        if (const auto* d = std::get_if<Decimal>(&slot)) return CheckedPrimitive(declared, *d);
        if (const auto* r = std::get_if<Reference>(&slot)) {
            auto it = stream_.recordById.find(r->id);
            if (it == stream_.recordById.end()) Fail("reference to undefined object id " + std::to_string(r->id));
            return Resolve(it->second, declared, depth + 1);
        }
        return Resolve(std::get<Nested>(slot).record, declared, depth + 1);
    }

    // Raw primitives always match their slot; a typed primitive may only stand where any object may.
    template <class P>
    static Value CheckedPrimitive(const TypeInfo& declared, const P& value) {
        switch (declared.kind) {
            case BinaryType::Primitive:
            case BinaryType::Object:
            case BinaryType::SystemClass:
            case BinaryType::Class:
                return value;
            default:
                Fail("a primitive value where an array or string is declared");
        }
    }

    static void CheckKind(const TypeInfo& declared, const Record& record) {
        const auto* array = std::get_if<ArrayRecord>(&record.body);
        const bool isString = std::holds_alternative<StringRecord>(record.body);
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
            case BinaryType::SystemClass:
            case BinaryType::Class:
                fits = !isString;
                break;
            case BinaryType::ObjectArray:
                fits = array && array->itemType.kind == BinaryType::Object;
                break;
            case BinaryType::StringArray:
                fits = array && array->itemType.kind == BinaryType::String;
                break;
            case BinaryType::PrimitiveArray:
                fits = array && array->itemType.kind == BinaryType::Primitive &&
                       array->itemType.primitive == declared.primitive;
                break;
        }
        if (!fits) Fail("object id " + std::to_string(record.id) + " does not have the declared kind");
    }

    Value Resolve(std::uint32_t index, const TypeInfo& declared, int depth) {
        const Record& record = stream_.records[index];
        CheckKind(declared, record);
        if (const auto* s = std::get_if<StringRecord>(&record.body)) {
            stringBytes_ += s->text.size();
            if (stringBytes_ > stringBudget_) Fail("strings referenced too often");
            return s->text;
        }
        if (state_[index] == State::Done) return resolved_[index];
        if (state_[index] == State::InProgress) Fail("object id " + std::to_string(record.id) + " contains itself");
        if (depth > limits_.maxReferenceDepth)
            Fail("objects nested deeper than " + std::to_string(limits_.maxReferenceDepth));
        state_[index] = State::InProgress;

        Value result;
        if (const auto* c = std::get_if<ClassRecord>(&record.body)) {
            const Layout& layout = stream_.layouts[c->layout];
            auto object = std::make_shared<ClassObject>();
            object->name = layout.name;
            object->library = layout.library;
            object->valueType = record.id < 0;  // only inline structs carry negative ids
            object->members.reserve(c->values.size());
            for (std::size_t i = 0; i < c->values.size(); ++i) {
                const TypeInfo& type = layout.memberTypes[i];
                object->members.push_back({layout.memberNames[i], type, ResolveSlot(type, c->values[i], depth)});
            }
            result = std::move(object);
        } else {
            const auto& a = std::get<ArrayRecord>(record.body);
            auto array = std::make_shared<ArrayObject>();
            array->itemType = a.itemType;
            array->items.reserve(a.items.size());
            for (const Slot& item : a.items) array->items.push_back(ResolveSlot(a.itemType, item, depth));
            result = std::move(array);
        }
        state_[index] = State::Done;
        resolved_[index] = result;
        return result;
    }

    const ParsedStream& stream_;
    const ReadLimits& limits_;
    std::size_t stringBudget_;
    std::size_t stringBytes_ = 0;
    std::vector<State> state_;
    std::vector<Value> resolved_;
};

}  // namespace

ClassPtr ResolveGraph(const ParsedStream& stream, const ReadLimits& limits, std::size_t inputSize) {
    return GraphResolver(stream, limits, inputSize).Run();
}

}  // namespace rollworks::nrbf
