/*
 * Parses the byte stream in a single forward pass into flat records, layouts, members and slots.
 * Run reads the header and then dispatches top-level records to ParseObject, which reads values
 * through ReadSlot; that calls ParseObject again for a record written in place, with the depth
 * raised by one. A record gets its index before its values are read, and its slots are committed
 * after them. References stay as ids, since their targets may come later in the stream. Bad input
 * ends the pass through the cursor's Fail.
 */
#include "nrbf/RecordParser.h"

#include <algorithm>
#include <string_view>

#include "nrbf/ByteCursor.h"
#include "nrbf/RecordType.h"
#include "nrbf/Utf8.h"

namespace rollworks::nrbf {

namespace {

using namespace parsed;

// Every id costs the stream at least four bytes, so this bound covers all ids a formatter can hand out.
std::size_t DenseIdBound(std::size_t inputSize) {
    // A 4000-byte input gives a bound of 1064.
    return inputSize / 4 + 64;
}

class RecordParser {
public:
    // Under the default limits a 100-byte input may declare 64 * 100 + 1024 = 7424 array items;
    // from about 16 KB on, the absolute maximum takes over. The reservations also depend on the
    // input's size, not on any count the stream declares.
    RecordParser(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
        : in_(bytes),
          limits_(limits),
          itemBudget_(std::min(limits.maxItems, limits.itemsPerInputByte * bytes.size() + 1024)),
          libraryById_(64) {
        out_.input = bytes;
        out_.recordById = IdTable(DenseIdBound(bytes.size()));
        // A formatter-written save spends about 40 bytes per record and 10 per value.
        out_.records.reserve(std::min(limits.maxRecords, bytes.size() / 32));
        out_.slots.reserve(bytes.size() / 8);
        scratch_.reserve(256);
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
                // The result is moved out, so a parser can run only once.
                return std::move(out_);
            } else if (IsObjectRecord(type)) {
                // The returned index is not needed here: a top-level record is reached through its
                // id, while a nested one is reached through the index in its slot.
                ParseObject(type, 0);
            } else {
                in_.Fail("unexpected record type " + std::to_string(static_cast<int>(type)));
            }
        }
    }

private:
    // Includes the two class records without member types, so that ParseObject can reject them
    // with a message of their own.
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

    // The result is a view into the input, not a copy; `what` only completes the error message.
    std::string_view Text(const char* what) {
        const std::string_view s = in_.Lps();
        if (!IsValidUtf8(s)) in_.Fail(std::string("invalid UTF-8 in ") + what);
        return s;
    }

    void ReadLibrary() {
        const std::int32_t id = in_.I32();
        const std::string_view name = Text("a library name");
        if (id == 0) in_.Fail("library id 0");
        // The current size is the position the name takes in the push below, so the two must stay
        // together.
        if (!libraryById_.Insert(id, static_cast<std::uint32_t>(libraries_.size())))
            in_.Fail("library id " + std::to_string(id) + " defined twice");
        libraries_.push_back(name);
    }

    std::string_view Library(std::int32_t id) {
        const std::uint32_t at = libraryById_.Find(id);
        if (at == IdTable::kNone) in_.Fail("library id " + std::to_string(id) + " used before it is defined");
        return libraries_[at];
    }

    // Classes, arrays and strings share one id space, in which negative ids are accepted and 0 is
    // not. Callers keep the returned index rather than a reference, because nested records may
    // grow the list and move its elements.
    std::uint32_t AddRecord(Record record) {
        if (record.id == 0) in_.Fail("object id 0");
        if (out_.records.size() >= limits_.maxRecords)
            in_.Fail("more than " + std::to_string(limits_.maxRecords) + " records");
        const auto index = static_cast<std::uint32_t>(out_.records.size());
        if (!out_.recordById.Insert(record.id, index))
            in_.Fail("object id " + std::to_string(record.id) + " defined twice");
        out_.records.push_back(record);
        return index;
    }

    // Values are gathered on a stack while nested records add their own, then moved out in one piece, so that
    // each record's values stay together in the shared slot list.
    void CommitSlots(std::uint32_t index, std::size_t base) {
        Record& r = out_.records[index];
        r.firstSlot = static_cast<std::uint32_t>(out_.slots.size());
        // If an outer record has gathered 2 values and a nested one adds 3, the nested base is 2
        // and its count 5 - 2 = 3. Cutting the stack back to the base then leaves the outer
        // record's 2 values on top.
        r.slotCount = static_cast<std::uint32_t>(scratch_.size() - base);
        out_.slots.insert(out_.slots.end(), scratch_.begin() + static_cast<std::ptrdiff_t>(base), scratch_.end());
        scratch_.resize(base);
    }

    // The sum runs over the whole stream, so many moderate arrays use up the same budget as one
    // large one. Callers charge before any item is read.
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

    // The caller reads the kind byte, because a class lists the kinds of all its members before
    // any extra information, whereas an array has the two side by side. String, Object,
    // ObjectArray and StringArray carry nothing extra.
    Type ReadTypeExtra(std::uint8_t kindCode) {
        if (kindCode > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            in_.Fail("invalid member kind " + std::to_string(kindCode));
        }
        Type t;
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

    // Reads a value whose type is already known, with no record tag in front.
    Slot ReadRaw(PrimitiveType type) {
        Slot s{SlotKind::Primitive, type, 0, 0};
        switch (type) {
            case PrimitiveType::Decimal: {
                const std::string_view text = Text("a decimal");
                s.kind = SlotKind::Decimal;
                // Keeps the text as an offset from the start of the input, which DecimalText turns
                // back into a view. This works only because the text points into that same buffer.
                s.value =
                    static_cast<std::uint64_t>(reinterpret_cast<const std::uint8_t*>(text.data()) - out_.input.data());
                s.length = static_cast<std::uint32_t>(text.size());
                return s;
            }
            case PrimitiveType::Char: {
                char utf8[4];
                const std::uint8_t lead = in_.U8();
                // The lead byte is already consumed, so the length is at least 1. For the bytes C3
                // A9 it is 2: the loop reads one more byte, and the stored code point is E9.
                const std::size_t length = std::max<std::size_t>(Utf8SequenceLength(lead), 1);
                utf8[0] = static_cast<char>(lead);
                for (std::size_t i = 1; i < length; ++i) utf8[i] = static_cast<char>(in_.U8());
                char32_t cp = 0;
                if (DecodeUtf8(std::string_view(utf8, length), cp) != length) in_.Fail("invalid UTF-8 in a Char");
                s.value = cp;
                return s;
            }
            case PrimitiveType::DateTime:
                s.value = in_.Le(8);
                // Checked while parsing, so that AsDateTime does not have to fall back to its
                // default value.
                if (!DateTime::FromRaw(s.value)) in_.Fail("date-time ticks out of range");
                return s;
            default:
                s.value = in_.Le(FixedSize(type));
                return s;
        }
    }

    // One member or item value. A null run is only valid among array items and is reported through `nullRun`.
    Slot ReadSlot(const Type& type, int depth, std::size_t* nullRun) {
        // The declared type decides the layout: a member or item declared as a primitive is stored
        // bare, while any other starts with a record tag.
        if (type.kind == BinaryType::Primitive) return ReadRaw(type.primitive);
        for (;;) {
            const auto tag = static_cast<RecordType>(in_.U8());
            switch (tag) {
                case RecordType::BinaryLibrary:
                    // A library definition may stand in front of the value that needs it. It
                    // yields no slot, so the loop goes on to the next tag.
                    ReadLibrary();
                    continue;
                case RecordType::ObjectNull:
                    return Slot{};
                case RecordType::MemberReference: {
                    const std::int32_t id = in_.I32();
                    // Only the sign can be tested here, as the target may not have been read yet.
                    // Ids of 0 or below cannot be referenced.
                    if (id <= 0) in_.Fail("reference to id " + std::to_string(id));
                    return Slot{SlotKind::Reference, PrimitiveType::Int32, 0, static_cast<std::uint32_t>(id)};
                }
                case RecordType::MemberPrimitiveTyped:
                    return ReadRaw(ReadPrimitiveType());
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    // Class members pass no `nullRun`, since each of them must produce exactly one
                    // slot.
                    if (!nullRun) in_.Fail("a run of nulls outside an array");
                    const std::int32_t n =
                        tag == RecordType::ObjectNullMultiple256 ? in_.U8() : in_.Count("null count");
                    // ReadItems takes a run of 0 to mean an ordinary item, so an empty run must
                    // not get through.
                    if (n == 0) in_.Fail("an empty run of nulls");
                    *nullRun = static_cast<std::size_t>(n);
                    return Slot{};
                }
                default:
                    if (!IsObjectRecord(tag))
                        in_.Fail("unexpected record type " + std::to_string(static_cast<int>(tag)));
                    // This bounds the recursion between ReadSlot and ParseObject. Top-level
                    // records have depth 0, so with a limit of 32 a record at depth 31 may hold
                    // another and one at depth 32 may not.
                    if (depth + 1 > limits_.maxInlineDepth) {
                        in_.Fail("records nested deeper than " + std::to_string(limits_.maxInlineDepth));
                    }
                    return Slot{SlotKind::Nested, PrimitiveType::Int32, 0, ParseObject(tag, depth + 1)};
            }
        }
    }

    // Reads until the declared length is covered, with a null run advancing by its full size. An
    // array of 10 with three items and then a run of 7 ends up with length 10 but only 4 slots.
    void ReadItems(std::uint32_t index, const Type& type, std::int32_t length, int depth) {
        const std::size_t base = scratch_.size();
        for (std::size_t i = 0, n = static_cast<std::size_t>(length); i < n;) {
            std::size_t run = 0;
            Slot s = ReadSlot(type, depth, &run);
            if (run == 0) {
                scratch_.push_back(s);
                ++i;
                continue;
            }
            // Inside the loop i is below n, so the subtraction cannot wrap; comparing i + run
            // instead would need its own overflow check.
            if (run > n - i) in_.Fail("a run of " + std::to_string(run) + " nulls overruns the array");
            scratch_.push_back(Slot{SlotKind::NullRun, PrimitiveType::Int32, 0, run});
            i += run;
        }
        CommitSlots(index, base);
    }

    std::uint32_t AddArray(std::int32_t id, const Type& itemType, std::int32_t length) {
        Record r;
        r.id = id;
        r.kind = RecordKind::Array;
        r.itemType = itemType;
        r.length = static_cast<std::uint32_t>(length);
        return AddRecord(r);
    }

    std::uint32_t ParseObject(RecordType type, int depth) {
        switch (type) {
            case RecordType::ClassWithId: {
                const std::int32_t id = in_.I32();
                const std::int32_t metadataId = in_.I32();
                // The metadata record must already be listed. Because records are added before
                // their values are parsed, a nested record may also name the class that encloses
                // it.
                const Record* metadata = out_.Find(metadataId);
                if (!metadata || !metadata->definesLayout) {
                    in_.Fail("class record names unknown metadata id " + std::to_string(metadataId));
                }
                // The layout index is passed by value, since adding the new record may move the
                // one `metadata` points to.
                return ParseClassValues(id, metadata->layout, false, depth);
            }
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                return ParseClassWithTypes(type, depth);
            case RecordType::BinaryObjectString: {
                Record r;
                r.id = in_.I32();
                r.kind = RecordKind::String;
                r.text = Text("a string");
                return AddRecord(r);
            }
            case RecordType::BinaryArray:
                return ParseBinaryArray(depth);
            case RecordType::ArraySinglePrimitive: {
                const std::int32_t id = in_.I32();
                const std::int32_t length = in_.Count("array length");
                const PrimitiveType p = ReadPrimitiveType();
                // A Char or Decimal has no fixed size but takes at least one byte. An Int32 array
                // of length 100 therefore needs 400 remaining bytes, or it is refused before
                // anything is stored.
                const std::size_t minBytes = std::max<std::size_t>(FixedSize(p), 1);
                if (static_cast<std::uint64_t>(length) * minBytes > in_.Remaining()) {
                    in_.Fail("array length " + std::to_string(length) + " exceeds the input");
                }
                ChargeItems(length);
                const std::uint32_t index = AddArray(id, Type{BinaryType::Primitive, p, {}, {}}, length);
                const std::size_t base = scratch_.size();
                for (std::int32_t i = 0; i < length; ++i) scratch_.push_back(ReadRaw(p));
                CommitSlots(index, base);
                return index;
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                const std::int32_t id = in_.I32();
                const std::int32_t length = in_.Count("array length");
                ChargeItems(length);
                const Type itemType{
                    type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object, {}, {}, {}};
                const std::uint32_t index = AddArray(id, itemType, length);
                ReadItems(index, itemType, length, depth);
                return index;
            }
            default:
                in_.Fail("class records without member types are not supported");
        }
    }

    // Few members are compared pairwise; a long list is sorted instead, so no record costs quadratic time.
    static bool HasDuplicateName(std::span<const parsed::Member> members, std::string_view& duplicate) {
        // At this size there are at most 120 pairs to compare, and no list has to be allocated.
        if (members.size() <= 16) {
            for (std::size_t i = 0; i < members.size(); ++i) {
                for (std::size_t j = 0; j < i; ++j) {
                    if (members[i].name == members[j].name) {
                        duplicate = members[i].name;
                        return true;
                    }
                }
            }
            return false;
        }
        std::vector<std::string_view> names;
        names.reserve(members.size());
        for (const parsed::Member& m : members) names.push_back(m.name);
        // Sorting puts equal names next to each other, which is all adjacent_find can detect. It
        // works on copies of the views, so the members keep their stream order.
        std::sort(names.begin(), names.end());
        auto it = std::adjacent_find(names.begin(), names.end());
        if (it == names.end()) return false;
        duplicate = *it;
        return true;
    }

    std::uint32_t ParseClassWithTypes(RecordType type, int depth) {
        const std::int32_t id = in_.I32();
        Layout layout;
        layout.name = Text("a class name");
        const std::int32_t count = in_.Count("member count");
        // Each member name takes at least its length byte, so a count above the remaining bytes
        // cannot be met.
        if (static_cast<std::size_t>(count) > limits_.maxMembers || static_cast<std::size_t>(count) > in_.Remaining()) {
            in_.Fail("member count " + std::to_string(count) + " out of range");
        }
        layout.firstMember = static_cast<std::uint32_t>(out_.members.size());
        layout.memberCount = static_cast<std::uint32_t>(count);
        for (std::int32_t i = 0; i < count; ++i) out_.members.push_back({Text("a member name"), {}});
        // Taken only after the last push_back, which could move the list. Reading the types adds
        // no members, so the span stays valid through both loops below.
        const std::span<parsed::Member> members(out_.members.data() + layout.firstMember, layout.memberCount);
        if (std::string_view duplicate; HasDuplicateName(members, duplicate)) {
            in_.Fail("member " + std::string(duplicate) + " listed twice");
        }
        // The kinds come first, then the extra information of each member in order.
        for (parsed::Member& m : members) m.type.kind = static_cast<BinaryType>(in_.U8());
        // Until this pass the kind holds an unchecked byte from the stream; ReadTypeExtra rejects
        // it if it is out of range.
        for (parsed::Member& m : members) m.type = ReadTypeExtra(static_cast<std::uint8_t>(m.type.kind));
        if (type == RecordType::ClassWithMembersAndTypes) layout.library = Library(in_.I32());

        const auto layoutIndex = static_cast<std::uint32_t>(out_.layouts.size());
        // The layout must be stored before the values are parsed, as ParseClassValues looks it up
        // by index and nested records may reuse it.
        out_.layouts.push_back(layout);
        return ParseClassValues(id, layoutIndex, true, depth);
    }

    // Shared by classes that bring their own layout and those that borrow one. Only the former set
    // `definesLayout`, so a borrowing record cannot serve as metadata itself.
    std::uint32_t ParseClassValues(std::int32_t id, std::uint32_t layoutIndex, bool definesLayout, int depth) {
        Record r;
        r.id = id;
        r.layout = layoutIndex;
        r.definesLayout = definesLayout;
        const std::uint32_t index = AddRecord(r);
        // Copied, because a nested class may add a layout and move the list during the loop.
        const Layout layout = out_.layouts[layoutIndex];
        const std::size_t base = scratch_.size();
        for (std::uint32_t i = 0; i < layout.memberCount; ++i) {
            // Copied: nested records may add members and move the list.
            const Type t = out_.members[layout.firstMember + i].type;
            const Slot s = ReadSlot(t, depth, nullptr);
            scratch_.push_back(s);
        }
        CommitSlots(index, base);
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
        const Type itemType = ReadTypeExtra(in_.U8());
        // Only primitive items have a minimum size each. Other items may be covered by a null run
        // of a few bytes, so for them ChargeItems is the only limit on the length.
        if (itemType.kind == BinaryType::Primitive) {
            const std::size_t minBytes = std::max<std::size_t>(FixedSize(itemType.primitive), 1);
            if (static_cast<std::uint64_t>(length) * minBytes > in_.Remaining()) {
                in_.Fail("array length " + std::to_string(length) + " exceeds the input");
            }
        }
        ChargeItems(length);
        const std::uint32_t index = AddArray(id, itemType, length);
        ReadItems(index, itemType, length, depth);
        return index;
    }

    ByteCursor in_;
    // Held by reference, so the caller's limits must outlive the parser.
    const ReadLimits& limits_;
    std::size_t itemBudget_;
    std::size_t itemsUsed_ = 0;
    ParsedStream out_;
    IdTable libraryById_;
    // Names by position, as stored in libraryById_.
    std::vector<std::string_view> libraries_;
    // Values of all records still open, the innermost on top; each record remembers its own base.
    std::vector<Slot> scratch_;
};

}  // namespace

// The returned records view `bytes`, so the input must stay alive and unchanged while they are
// used.
ParsedStream ParseRecords(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    return RecordParser(bytes, limits).Run();
}

}  // namespace rollworks::nrbf
