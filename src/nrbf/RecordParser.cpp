#include "nrbf/RecordParser.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "nrbf/ByteCursor.h"
#include "nrbf/RecordType.h"
#include "nrbf/Utf8.h"

namespace rollworks::nrbf {

namespace {

using namespace parsed;

class RecordParser {
public:
    RecordParser(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
        : in_(bytes),
          limits_(limits),
          itemBudget_(std::min(limits.maxItems, limits.itemsPerInputByte * bytes.size() + 1024)) {
        // A formatter-written save spends about 40 bytes per record.
        const std::size_t expected = std::min(limits.maxRecords, bytes.size() / 32);
        out_.records.reserve(expected);
        out_.recordById.reserve(expected);
    }

    ParsedStream Run() {
        if (in_.U8() != static_cast<std::uint8_t>(RecordType::SerializationHeader)) {
            in_.Fail("the stream does not start with a serialization header");
        }
        out_.rootId = in_.I32();
        in_.I32();  // header id: unused by readers
        const std::int32_t major = in_.I32();
        const std::int32_t minor = in_.I32();
        if (major != 1 || minor != 0) {
            in_.Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        }
        for (;;) {
            const auto type = static_cast<RecordType>(in_.U8());
            if (type == RecordType::BinaryLibrary) {
                ReadLibrary();
            } else if (type == RecordType::MessageEnd) {
                if (!in_.AtEnd()) in_.Fail("data after the end of the stream");
                return std::move(out_);
            } else if (IsObjectRecord(type)) {
                ParseObject(type, 0);
            } else {
                in_.Fail("unexpected record type " + std::to_string(static_cast<int>(type)));
            }
        }
    }

private:
    static bool IsObjectRecord(RecordType t) {
        switch (t) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return true;
            default:
                return false;
        }
    }

    std::string Text(const char* what) {
        std::string s = in_.Lps();
        if (!IsValidUtf8(s)) in_.Fail(std::string("invalid UTF-8 in ") + what);
        return s;
    }

    void ReadLibrary() {
        const std::int32_t id = in_.I32();
        std::string name = Text("a library name");
        if (id == 0) in_.Fail("library id 0");
        if (!libraries_.emplace(id, std::move(name)).second)
            in_.Fail("library id " + std::to_string(id) + " defined twice");
    }

    const std::string& Library(std::int32_t id) {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) in_.Fail("library id " + std::to_string(id) + " used before it is defined");
        return it->second;
    }

    std::uint32_t AddRecord(std::int32_t id, decltype(Record::body) body) {
        if (id == 0) in_.Fail("object id 0");
        if (out_.records.size() >= limits_.maxRecords)
            in_.Fail("more than " + std::to_string(limits_.maxRecords) + " records");
        const auto index = static_cast<std::uint32_t>(out_.records.size());
        if (!out_.recordById.emplace(id, index).second) in_.Fail("object id " + std::to_string(id) + " defined twice");
        out_.records.push_back({id, std::move(body)});
        return index;
    }

    void ChargeItems(std::int32_t length) {
        itemsUsed_ += static_cast<std::size_t>(length);
        if (itemsUsed_ > itemBudget_) {
            in_.Fail("array length " + std::to_string(length) + " exceeds the limit of " + std::to_string(itemBudget_) +
                     " items for this input");
        }
    }

    PrimitiveType ReadPrimitiveType() {
        const std::uint8_t code = in_.U8();
        if (!IsValuePrimitiveType(code)) in_.Fail("invalid primitive type " + std::to_string(code));
        return static_cast<PrimitiveType>(code);
    }

    TypeInfo ReadTypeExtra(std::uint8_t kindCode) {
        if (kindCode > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            in_.Fail("invalid member kind " + std::to_string(kindCode));
        }
        TypeInfo t;
        t.kind = static_cast<BinaryType>(kindCode);
        switch (t.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                t.primitive = ReadPrimitiveType();
                break;
            case BinaryType::SystemClass:
                t.className = Text("a type name");
                break;
            case BinaryType::Class:
                t.className = Text("a type name");
                t.library = Library(in_.I32());
                break;
            default:
                break;
        }
        return t;
    }

    Slot ReadRaw(PrimitiveType type) {
        switch (type) {
            case PrimitiveType::Decimal:
                return Decimal{Text("a decimal")};
            case PrimitiveType::Char: {
                const std::uint8_t lead = in_.U8();
                std::string utf8(1, static_cast<char>(lead));
                for (std::size_t i = 1; i < Utf8SequenceLength(lead); ++i) utf8.push_back(static_cast<char>(in_.U8()));
                char32_t cp = 0;
                if (DecodeUtf8(utf8, cp) != utf8.size()) in_.Fail("invalid UTF-8 in a Char");
                return Primitive{type, cp};
            }
            case PrimitiveType::DateTime: {
                const std::uint64_t raw = in_.Le(8);
                if (!DateTime::FromRaw(raw)) in_.Fail("date-time ticks out of range");
                return Primitive{type, raw};
            }
            default:
                return Primitive{type, in_.Le(FixedSize(type))};
        }
    }

    // One member or item value. A null run is only valid among array items and is reported through `nullRun`.
    Slot ReadSlot(const TypeInfo& type, int depth, std::size_t* nullRun) {
        if (type.kind == BinaryType::Primitive) return ReadRaw(type.primitive);
        for (;;) {
            const auto tag = static_cast<RecordType>(in_.U8());
            switch (tag) {
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    continue;
                case RecordType::ObjectNull:
                    return std::monostate{};
                case RecordType::MemberReference: {
                    const std::int32_t id = in_.I32();
                    if (id <= 0) in_.Fail("reference to id " + std::to_string(id));
                    return Reference{id};
                }
                case RecordType::MemberPrimitiveTyped:
                    return ReadRaw(ReadPrimitiveType());
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    if (!nullRun) in_.Fail("a run of nulls outside an array");
                    const std::int32_t n =
                        tag == RecordType::ObjectNullMultiple256 ? in_.U8() : in_.Count("null count");
                    if (n == 0) in_.Fail("an empty run of nulls");
                    *nullRun = static_cast<std::size_t>(n);
                    return std::monostate{};
                }
                default:
                    if (!IsObjectRecord(tag))
                        in_.Fail("unexpected record type " + std::to_string(static_cast<int>(tag)));
                    if (depth + 1 > limits_.maxInlineDepth) {
                        in_.Fail("records nested deeper than " + std::to_string(limits_.maxInlineDepth));
                    }
                    return Nested{ParseObject(tag, depth + 1)};
            }
        }
    }

    std::vector<Slot> ReadItems(const TypeInfo& type, std::int32_t length, int depth) {
        std::vector<Slot> items;
        items.reserve(std::min<std::size_t>(static_cast<std::size_t>(length), in_.Remaining()));
        for (std::size_t i = 0, n = static_cast<std::size_t>(length); i < n;) {
            std::size_t run = 0;
            Slot s = ReadSlot(type, depth, &run);
            if (run == 0) {
                items.push_back(std::move(s));
                ++i;
                continue;
            }
            if (run > n - i) in_.Fail("a run of " + std::to_string(run) + " nulls overruns the array");
            items.insert(items.end(), run, std::monostate{});
            i += run;
        }
        return items;
    }

    std::uint32_t ParseObject(RecordType type, int depth) {
        switch (type) {
            case RecordType::ClassWithId: {
                const std::int32_t id = in_.I32();
                const std::int32_t metadataId = in_.I32();
                auto it = layoutById_.find(metadataId);
                if (it == layoutById_.end()) {
                    in_.Fail("class record names unknown metadata id " + std::to_string(metadataId));
                }
                return ParseClassValues(id, it->second, depth);
            }
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                return ParseClassWithTypes(type, depth);
            case RecordType::BinaryObjectString: {
                const std::int32_t id = in_.I32();
                return AddRecord(id, StringRecord{Text("a string")});
            }
            case RecordType::BinaryArray:
                return ParseBinaryArray(depth);
            case RecordType::ArraySinglePrimitive: {
                const std::int32_t id = in_.I32();
                const std::int32_t length = in_.Count("array length");
                const PrimitiveType p = ReadPrimitiveType();
                const std::size_t minBytes = std::max<std::size_t>(FixedSize(p), 1);
                if (static_cast<std::uint64_t>(length) * minBytes > in_.Remaining()) {
                    in_.Fail("array length " + std::to_string(length) + " exceeds the input");
                }
                ChargeItems(length);
                const std::uint32_t index = AddRecord(id, ArrayRecord{TypeInfo::Of(p), {}});
                std::vector<Slot> items;
                items.reserve(static_cast<std::size_t>(length));
                for (std::int32_t i = 0; i < length; ++i) items.push_back(ReadRaw(p));
                std::get<ArrayRecord>(out_.records[index].body).items = std::move(items);
                return index;
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                const std::int32_t id = in_.I32();
                const std::int32_t length = in_.Count("array length");
                ChargeItems(length);
                const TypeInfo itemType =
                    type == RecordType::ArraySingleString ? TypeInfo::String() : TypeInfo::Object();
                const std::uint32_t index = AddRecord(id, ArrayRecord{itemType, {}});
                auto items = ReadItems(itemType, length, depth);
                std::get<ArrayRecord>(out_.records[index].body).items = std::move(items);
                return index;
            }
            default:
                in_.Fail("class records without member types are not supported");
        }
    }

    std::uint32_t ParseClassWithTypes(RecordType type, int depth) {
        const std::int32_t id = in_.I32();
        Layout layout;
        layout.name = Text("a class name");
        const std::int32_t count = in_.Count("member count");
        if (static_cast<std::size_t>(count) > limits_.maxMembers || static_cast<std::size_t>(count) > in_.Remaining()) {
            in_.Fail("member count " + std::to_string(count) + " out of range");
        }
        std::unordered_set<std::string> seen;
        for (std::int32_t i = 0; i < count; ++i) {
            std::string name = Text("a member name");
            if (!seen.insert(name).second) in_.Fail("member " + name + " listed twice");
            layout.memberNames.push_back(std::move(name));
        }
        std::vector<std::uint8_t> kinds;
        for (std::int32_t i = 0; i < count; ++i) kinds.push_back(in_.U8());
        for (std::uint8_t kind : kinds) layout.memberTypes.push_back(ReadTypeExtra(kind));
        if (type == RecordType::ClassWithMembersAndTypes) layout.library = Library(in_.I32());

        const auto layoutIndex = static_cast<std::uint32_t>(out_.layouts.size());
        out_.layouts.push_back(std::move(layout));
        if (!layoutById_.emplace(id, layoutIndex).second)
            in_.Fail("object id " + std::to_string(id) + " defined twice");
        return ParseClassValues(id, layoutIndex, depth);
    }

    std::uint32_t ParseClassValues(std::int32_t id, std::uint32_t layoutIndex, int depth) {
        const std::uint32_t index = AddRecord(id, ClassRecord{layoutIndex, {}});
        // Copied: nested records may add layouts and move the vector.
        const std::vector<TypeInfo> types = out_.layouts[layoutIndex].memberTypes;
        std::vector<Slot> values;
        values.reserve(std::min(types.size(), in_.Remaining()));
        for (const TypeInfo& t : types) values.push_back(ReadSlot(t, depth, nullptr));
        std::get<ClassRecord>(out_.records[index].body).values = std::move(values);
        return index;
    }

    std::uint32_t ParseBinaryArray(int depth) {
        const std::int32_t id = in_.I32();
        const std::uint8_t arrayType = in_.U8();
        if (arrayType > 5) in_.Fail("invalid array type " + std::to_string(arrayType));
        // Single and jagged arrays of rank 1 are all the run time writes for one-dimensional arrays.
        if (arrayType > 1) in_.Fail("multi-dimensional and offset arrays are not supported");
        const std::int32_t rank = in_.Count("array rank");
        if (rank != 1) in_.Fail("array rank " + std::to_string(rank) + " is not supported");
        const std::int32_t length = in_.Count("array length");
        const TypeInfo itemType = ReadTypeExtra(in_.U8());
        if (itemType.kind == BinaryType::Primitive) {
            const std::size_t minBytes = std::max<std::size_t>(FixedSize(itemType.primitive), 1);
            if (static_cast<std::uint64_t>(length) * minBytes > in_.Remaining()) {
                in_.Fail("array length " + std::to_string(length) + " exceeds the input");
            }
        }
        ChargeItems(length);
        const std::uint32_t index = AddRecord(id, ArrayRecord{itemType, {}});
        auto items = ReadItems(itemType, length, depth);
        std::get<ArrayRecord>(out_.records[index].body).items = std::move(items);
        return index;
    }

    ByteCursor in_;
    const ReadLimits& limits_;
    std::size_t itemBudget_;
    std::size_t itemsUsed_ = 0;
    ParsedStream out_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::unordered_map<std::int32_t, std::uint32_t> layoutById_;
};

}  // namespace

ParsedStream ParseRecords(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    return RecordParser(bytes, limits).Run();
}

}  // namespace rollworks::nrbf
