/*
 * Serialises an object graph breadth first into one byte buffer. The root gets its id and goes
 * into a queue; writing a queued class or array emits references for the objects it holds and
 * queues those not met before, until the queue is empty and the end record closes the stream.
 * Structs and first-seen strings are written in place instead. One id counter serves the whole
 * run, so the order of look-ups decides the numbers, and library records must be out before the
 * record that names them.
 */
#include "nrbf/Writer.h"

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "nrbf/ByteSink.h"
#include "nrbf/LayoutRules.h"
#include "nrbf/RecordType.h"
#include "nrbf/Utf8.h"

namespace rollworks::nrbf {

namespace {

struct Metadata {
    std::int32_t id;
    const ClassObject* layout;  // members of the first object written with this type name
};

// Compares names and declared types in order, not values: the same two members swapped count as
// another layout, because values are written by position.
bool SameLayout(const ClassObject& a, const ClassObject& b) {
    if (a.members.size() != b.members.size()) return false;
    for (std::size_t i = 0; i < a.members.size(); ++i) {
        if (a.members[i].name != b.members[i].name || !(a.members[i].type == b.members[i].type)) return false;
    }
    return true;
}

class GraphWriter {
public:
    // The root must not be null, since its record is written without a check. The buffer is moved
    // out at the end, so a writer serves one run.
    std::vector<std::uint8_t> Run(const ClassPtr& root) {
        bool isNew = false;
        const std::int32_t rootId = LookUp(root.get(), isNew);
        WriteHeader(out_, rootId);
        queue_.emplace_back(rootId, root);
        // Referenced objects are written after the record that first names them, first named first.
        while (!queue_.empty()) {
            // Moved out before the record is written, because writing it may append to the queue;
            // the local pointer keeps the object alive meanwhile.
            auto [id, object] = std::move(queue_.front());
            queue_.pop_front();
            if (const auto* c = std::get_if<ClassPtr>(&object)) {
                WriteClass(**c, id);
            } else {
                WriteArray(*std::get<ArrayPtr>(object), id);
            }
        }
        out_.U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
        return std::move(out_.bytes());
    }

private:
    // Every look-up of a reference object meets it on the id counter (LayoutRules.h).
    std::int32_t LookUp(const void* identity, bool& isNew) {
        // A new identity starts at 0, which Meet takes as not yet met and overwrites through this
        // reference. With the counter at 5 a new object gets 5; meeting it again after another
        // object returns 5 and still advances the counter.
        std::int32_t& id = ids_.try_emplace(identity, 0).first->second;
        isNew = counter_.Meet(id);
        return id;
    }

    // The first request for a name writes the library record straight to the output, so it may
    // only be made between records. Once a record has begun, its id is fetched with libraries_.at,
    // which writes nothing.
    std::int32_t LibraryId(const std::string& name) {
        auto it = libraries_.find(name);
        if (it != libraries_.end()) return it->second;
        const std::int32_t id = counter_.Library();
        libraries_.emplace(name, id);
        out_.U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        out_.I32(id);
        out_.Lps(name);
        return id;
    }

    void DeclareLibraries(const TypeInfo& type) {
        if (type.kind == BinaryType::Class) LibraryId(type.library);
    }

    void WriteClass(const ClassObject& c, std::int32_t id) {
        // The object's own id was taken by the caller, so a root with id 1 is followed by its
        // library with id 2, although the library record comes first in the bytes.
        if (!c.library.empty()) LibraryId(c.library);
        for (const Member& m : c.members) DeclareLibraries(m.type);

        auto known = metadata_.find({c.name, c.library});
        if (known != metadata_.end() && SameLayout(*known->second.layout, c)) {
            out_.U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
            out_.I32(id);
            // Names the object that carried the full layout; the id is negative if that object was
            // a struct.
            out_.I32(known->second.id);
        } else {
            // An object whose members differ from the remembered layout comes here each time, as
            // its own layout is not stored.
            WriteClassHeader(c, id);
            // Only the first layout of a type name is remembered, as the run time does.
            if (known == metadata_.end())
                metadata_.emplace(std::pair{std::string_view(c.name), std::string_view(c.library)}, Metadata{id, &c});
        }
        for (const Member& m : c.members) WriteSlot(m.type, m.value);
    }

    // Names, kinds and extras form three separate runs, so the loops cannot be merged. For an
    // Int32 and a String member the kinds are 0 and 1, followed by the single extra byte 8, since
    // String has none.
    void WriteClassHeader(const ClassObject& c, std::int32_t id) {
        const bool system = c.library.empty();
        out_.U8(static_cast<std::uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes
                                                 : RecordType::ClassWithMembersAndTypes));
        out_.I32(id);
        out_.Lps(c.name);
        out_.I32(static_cast<std::int32_t>(c.members.size()));
        for (const Member& m : c.members) out_.Lps(m.name);
        for (const Member& m : c.members) out_.U8(static_cast<std::uint8_t>(m.type.kind));
        for (const Member& m : c.members) WriteTypeExtra(m.type);
        if (!system) out_.I32(libraries_.at(c.library));
    }

    void WriteTypeExtra(const TypeInfo& t) {
        switch (t.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                out_.U8(static_cast<std::uint8_t>(t.primitive));
                break;
            case BinaryType::SystemClass:
                out_.Lps(t.className);
                break;
            case BinaryType::Class:
                out_.Lps(t.className);
                out_.I32(libraries_.at(t.library));
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                break;
        }
    }

    void WriteArray(const ArrayObject& a, std::int32_t id) {
        const auto length = static_cast<std::int32_t>(a.items.size());
        switch (a.itemType.kind) {
            case BinaryType::Primitive:
                out_.U8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
                out_.I32(id);
                out_.I32(length);
                out_.U8(static_cast<std::uint8_t>(a.itemType.primitive));
                // Items of a primitive array carry no tags, so there is no way to mark a null or a
                // run of them; a null item comes out as zero.
                for (const Value& v : a.items) WriteRaw(a.itemType.primitive, v);
                return;
            case BinaryType::String:
            case BinaryType::Object:
                out_.U8(static_cast<std::uint8_t>(a.itemType.kind == BinaryType::String
                                                      ? RecordType::ArraySingleString
                                                      : RecordType::ArraySingleObject));
                out_.I32(id);
                out_.I32(length);
                break;
            default:
                // Has to precede the tag below: it may write a library record, and WriteTypeExtra
                // then expects the id to be there.
                DeclareLibraries(a.itemType);
                out_.U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
                out_.I32(id);
                out_.U8(0);  // single-dimensional
                out_.I32(1);
                out_.I32(length);
                out_.U8(static_cast<std::uint8_t>(a.itemType.kind));
                WriteTypeExtra(a.itemType);
                break;
        }
        WriteItems(a);
    }

    // Folds neighbouring nulls into one record: a, null, null, null, b becomes a, a run of 3, b.
    // Only std::monostate counts towards a run; a null ClassPtr or ArrayPtr goes through WriteSlot
    // and becomes a single null record.
    void WriteItems(const ArrayObject& a) {
        for (std::size_t i = 0; i < a.items.size();) {
            std::size_t nulls = 0;
            while (i + nulls < a.items.size() && std::holds_alternative<std::monostate>(a.items[i + nulls])) ++nulls;
            if (nulls == 0) {
                WriteSlot(a.itemType, a.items[i++]);
                continue;
            }
            WriteNullRun(out_, nulls);
            i += nulls;
        }
    }

    // Writes the value without a tag, so it must fit the declared type; nothing is converted here.
    // A value that is neither Decimal nor Primitive, null included, is written as zero.
    void WriteRaw(PrimitiveType type, const Value& v) {
        if (const auto* d = std::get_if<Decimal>(&v)) {
            out_.Lps(d->text);
            return;
        }
        const auto* p = std::get_if<Primitive>(&v);
        const std::uint64_t bits = p ? p->bits : 0;
        // The bits are a code point, not wire bytes: U+00E9 goes out as the two bytes C3 A9.
        if (type == PrimitiveType::Char) {
            std::string utf8;
            AppendUtf8(utf8, static_cast<char32_t>(bits));
            for (char ch : utf8) out_.U8(static_cast<std::uint8_t>(ch));
        } else if (type == PrimitiveType::Decimal) {
            out_.Lps("0");
        } else {
            // The low bytes go first: Int32 300 (0x12C) becomes 2C 01 00 00.
            out_.Le(bits, FixedSize(type));
        }
    }

    void WriteSlot(const TypeInfo& declared, const Value& v) {
        if (declared.kind == BinaryType::Primitive) {
            WriteRaw(declared.primitive, v);
            return;
        }
        // The overload follows from what the value holds, not from the declared type, so the
        // graph's builder must keep the two in agreement.
        std::visit([&](const auto& value) { WriteRecordValue(value); }, v);
    }

    void WriteRecordValue(std::monostate) { out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNull)); }

    // A primitive in a slot not declared as that primitive (an object slot) carries its type.
    void WriteRecordValue(const Primitive& p) {
        out_.U8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
        out_.U8(static_cast<std::uint8_t>(p.type));
        WriteRaw(p.type, p);
    }

    // The text "1.25" gives the tag, type code 5, length 4 and four characters.
    void WriteRecordValue(const Decimal& d) {
        out_.U8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
        out_.U8(static_cast<std::uint8_t>(PrimitiveType::Decimal));
        out_.Lps(d.text);
    }

    // Strings go inline at first sight and are referenced afterwards; they never wait in the queue.
    void WriteRecordValue(const std::string& s) {
        auto [it, inserted] = strings_.try_emplace(s);
        bool isNew = false;
        // The address of the map's key is the identity, so equal texts from different members
        // share one id.
        const std::int32_t id = LookUp(&it->first, isNew);
        if (!isNew) {
            out_.U8(static_cast<std::uint8_t>(RecordType::MemberReference));
            out_.I32(id);
            return;
        }
        out_.U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
        out_.I32(id);
        out_.Lps(s);
    }

    void WriteRecordValue(const ClassPtr& c) {
        if (!c) return WriteRecordValue(std::monostate{});
        if (c->valueType) {
            // A struct reached from two slots is written twice, each time under a new id. Nested
            // structs recurse, so a chain of them must not lead back to itself.
            WriteClass(*c, counter_.Struct());
            return;
        }
        WriteReference(c.get(), c);
    }

    void WriteRecordValue(const ArrayPtr& a) {
        if (!a) return WriteRecordValue(std::monostate{});
        WriteReference(a.get(), a);
    }

    // The id is fixed now and the record follows later, so references may point forward. A cycle
    // ends here, because an object already met is not queued again.
    void WriteReference(const void* identity, std::variant<ClassPtr, ArrayPtr> object) {
        bool isNew = false;
        const std::int32_t id = LookUp(identity, isNew);
        if (isNew) queue_.emplace_back(id, std::move(object));
        out_.U8(static_cast<std::uint8_t>(RecordType::MemberReference));
        out_.I32(id);
    }

    ByteSink out_;
    IdCounter counter_;
    std::unordered_map<const void*, std::int32_t> ids_;  // 0 until met
    std::map<std::string, bool> strings_;                // stable node addresses serve as string identities
    // An entry means that the library's record is already in the output.
    std::map<std::string, std::int32_t> libraries_;
    // Keyed by type name and library, viewing the strings of the graph, which outlives the writer.
    std::map<std::pair<std::string_view, std::string_view>, Metadata> metadata_;
    // Objects whose id is assigned but whose record is still to be written.
    std::deque<std::pair<std::int32_t, std::variant<ClassPtr, ArrayPtr>>> queue_;
};

}  // namespace

std::vector<std::uint8_t> Write(const ClassPtr& root) {
    return GraphWriter{}.Run(root);
}

}  // namespace rollworks::nrbf
