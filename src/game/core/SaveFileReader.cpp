// Maps the checked records of a save stream onto the saved classes in place, refusing anything that does not fit
// them. No object graph is built: only the saved classes themselves are allocated.
#include <array>
#include <cmath>
#include <variant>

#include "game/core/SaveFileFormat.h"
#include "game/core/SaveSchema.h"
#include "nrbf/Reader.h"
#include "nrbf/TypeName.h"

namespace rollworks {

namespace {

using nrbf::PrimitiveType;
using nrbf::parsed::ParsedStream;
using nrbf::parsed::Record;
using nrbf::parsed::RecordKind;
using nrbf::parsed::Slot;
using nrbf::parsed::SlotKind;

// Carries a refusal from any depth of the mapping to DecodeSave, which returns its reason as a
// failed Result; the half-filled SaveData is dropped on the way.
struct Refusal {
    std::string reason;
};

// Callers rely on this not returning: they dereference a pointer or optional right after `if (!x)
// Refuse(...)`, without an else branch.
[[noreturn]] void Refuse(const std::string& reason) {
    throw Refusal{reason};
}

// Walks down from the root, one method per saved class: Read, Player, Set, Build, Level. A
// record's type is confirmed with Expect before its members are taken by field. Claims and the
// text count run over the whole stream, so one reader serves a single Read. The call depth is
// fixed by these classes, not by the file.
class SaveRecordReader {
public:
    explicit SaveRecordReader(const ParsedStream& stream)
        : s_(stream),
          layouts_(stream.layouts.size()),
          claimed_(stream.records.size(), false),
          textBudget_(16 * stream.input.size() + 65536) {}

    SaveData Read() {
        const Record& root = *s_.Find(s_.rootId);  // the reader has checked that the root is a class record
        Expect(root, SaveType::SaveData, "the root");
        SaveData d;
        if (const Record* games = Optional(root, SaveDataField::saved_games, SaveType::SavedGames)) {
            ForEachPair(*games, SaveType::SavedGamesPair, [&](const Slot& key, const Slot& value) {
                std::string name = Text(key, "a save name", false);
                const Record* player = ClassTarget(value);
                // Insert fails on a name already present; refusing then keeps one record from
                // silently standing in for another of the same name.
                if (!d.saved_games.Insert(name, player ? Player(*player) : nullptr)) {
                    Refuse("save " + name + " appears twice");
                }
            });
        }
        if (const Slot* m = Member(root, SaveDataField::last_save)) d.last_save = Text(*m, "SaveData.last_save", true);
        return d;
    }

private:
    // What a class layout of the stream is to the save, worked out once per layout rather than per object.
    struct LayoutInfo {
        bool known = false;
        SaveType type = SaveType::Unknown;
        std::string unqualified;
        std::array<std::int16_t, kMaxSaveMembers> position{};  // in the stream's member list, -1 when absent
    };

    // Matches the wanted members to the stream's by name, so a file may store them in any order
    // and hold extra ones. If the stream stores the schema's member k third, position[k] becomes
    // 2. The work is done at the first record of a layout; later records return at once.
    const LayoutInfo& Info(const Record& c) {
        LayoutInfo& info = layouts_[c.layout];
        if (info.known) return info;
        const nrbf::parsed::Layout& layout = s_.LayoutOf(c);
        auto name = nrbf::StripLibraryNames(layout.name);
        if (!name) Refuse("malformed type name " + std::string(layout.name));
        info.unqualified = std::move(*name);
        info.type = SaveTypeNames::Unqualified().Find(info.unqualified);
        // 0 is a real position, so absence needs a mark of its own: without the fill, a missing
        // member would be read from the record's first slot.
        info.position.fill(-1);
        const auto members = s_.MembersOf(layout);
        const auto wanted = SaveMembers(info.type);
        for (std::size_t k = 0; k < wanted.size(); ++k) {
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (members[i].name == wanted[k].name) info.position[k] = static_cast<std::int16_t>(i);
            }
        }
        info.known = true;
        return info;
    }

    void Expect(const Record& c, SaveType type, const std::string& what) {
        const LayoutInfo& info = Info(c);
        if (info.type != type) {
            Refuse(what + " is a " + info.unqualified + ", not a " + SaveTypeNames::Unqualified()[type]);
        }
    }

    // The value of a member of a class whose type Expect has confirmed; null when the stream's layout lacks it.
    template <class Field>
    const Slot* Member(const Record& c, Field field) {
        // `field` may be a field enumerator or a plain index; both must count in the order of
        // SaveMembers(type), from which Info filled the positions. On a record of another type the
        // same index would name a different member, hence the Expect beforehand.
        const std::int16_t at = Info(c).position[static_cast<std::size_t>(field)];
        return at < 0 ? nullptr : &s_.SlotsOf(c)[static_cast<std::size_t>(at)];
    }

    template <class Field>
    std::string MemberName(const Record& c, Field field) {
        return std::string(s_.LayoutOf(c).name) + "." + SaveMembers(Info(c).type)[static_cast<std::size_t>(field)].name;
    }

    // Null stands both for a null value and for a target of another kind. Where the two must be
    // told apart, as in Optional, the caller looks at the slot's kind first.
    const Record* ClassTarget(const Slot& v) const {
        const Record* r = s_.Target(v);
        return r && r->kind == RecordKind::Class ? r : nullptr;
    }
    const Record* ArrayTarget(const Slot& v) const {
        const Record* r = s_.Target(v);
        return r && r->kind == RecordKind::Array ? r : nullptr;
    }

    // Each object of the save belongs to one owner; only comparers and empty arrays are shared.
    void Claim(const Record& r) {
        // Each owner copies what it reads, so sharing would multiply the input: 1,000 references
        // to one list of 1,000 numbers would become a million numbers in memory. Comparers are not
        // read and empty arrays are skipped before this call, so their sharing passes.
        const std::uint32_t at = s_.IndexOf(r);
        if (claimed_[at]) Refuse("an object of the save is shared by two owners");
        claimed_[at] = true;
    }

    // The object held by `field`, or null when it is absent or null.
    template <class Field>
    const Record* Optional(const Record& owner, Field field, SaveType type) {
        const Slot* m = Member(owner, field);
        // Absent and null both leave the caller's default in place. The null test comes before
        // ClassTarget so that a value of another kind is refused instead of passing for null.
        if (!m || m->kind == SlotKind::Null) return nullptr;
        const Record* c = ClassTarget(*m);
        if (!c) Refuse(MemberName(owner, field) + " is not an object");
        Expect(*c, type, MemberName(owner, field));
        Claim(*c);
        return c;
    }

    template <class Field>
    const Slot* Raw(const Record& owner, Field field, PrimitiveType type) {
        // The stored type must match exactly; nothing is converted, so an Int64 in place of an
        // Int32 refuses the file even if its value would fit.
        const Slot* m = Member(owner, field);
        if (!m) return nullptr;
        if (m->kind != SlotKind::Primitive || m->primitive != type) {
            Refuse(MemberName(owner, field) + " is not a " + nrbf::PrimitiveTypeName(type));
        }
        return m;
    }

    template <class Field, class T>
    void Int(const Record& owner, Field field, T& out) {
        // `out` is written only when the member is present, so what the caller put there is the
        // default: 0 for a list's size, the new record's value for a player's member.
        if (const Slot* p = Raw(owner, field, PrimitiveType::Int32)) out = IntBits(*p);
    }
    template <class Field>
    void Bool(const Record& owner, Field field, bool& out) {
        // The run time reads any non-zero byte as true.
        if (const Slot* p = Raw(owner, field, PrimitiveType::Boolean)) out = p->value != 0;
    }

    static std::int32_t IntBits(const Slot& p) { return nrbf::Primitive{p.primitive, p.value}.AsInt32(); }

    // NaN and the infinities are refused along with wrong types, since arithmetic on them would
    // spread to every number worked out from them.
    static float Finite(const Slot& v, const std::string& what) {
        const float f = nrbf::Primitive{v.primitive, v.value}.AsSingle();
        if (v.kind != SlotKind::Primitive || v.primitive != PrimitiveType::Single || !std::isfinite(f)) {
            Refuse(what + " is not a finite Single");
        }
        return f;
    }

    static std::int32_t IntValue(const Slot& v, const std::string& what) {
        if (v.kind != SlotKind::Primitive || v.primitive != PrimitiveType::Int32) Refuse(what + " is not an Int32");
        return IntBits(v);
    }

    // Texts are copied out of the stream; a text that many members reference may not multiply the input.
    std::string Text(const Slot& v, const std::string& what, bool nullable) {
        if (nullable && v.kind == SlotKind::Null) return {};
        const Record* r = s_.Target(v);
        if (!r || r->kind != RecordKind::String) Refuse(what + " is not a text");
        // Counted before the copy, over all texts of the save. In a file of 1,010,000 bytes the
        // budget is 16 * 1,010,000 + 65,536 = 16,225,536, so a text of 1,000,000 bytes can be read
        // 16 times and the 17th read is refused.
        textBytes_ += r->text.size();
        if (textBytes_ > textBudget_) Refuse("strings referenced too often");
        return std::string(r->text);
    }

    // Calls `f` with each of the first `count` items of an array, null runs spelled out.
    template <class F>
    void ForEachItem(const Record& array, std::size_t count, F&& f) {
        static constexpr Slot kNull{};
        for (const Slot& item : s_.SlotsOf(array)) {
            if (count == 0) return;
            if (item.kind != SlotKind::NullRun) {
                f(item);
                --count;
                continue;
            }
            // A run's `value` is its length, cut off at `count`: with 3 items wanted, one item
            // followed by a run of 5 gives that item and two nulls. The callbacks in this class
            // refuse a null item, so a long run inside the used part ends the load at its first
            // null.
            for (std::uint64_t n = item.value; n > 0 && count > 0; --n, --count) f(kNull);
        }
    }

    // Calls `f` with each item in use of a list object, its spare capacity dropped.
    template <class F>
    void ForEachListItem(const Record& list, F&& f) {
        // Stays 0 when the stream lacks the member. A missing or null array counts as capacity 0,
        // so such a list is accepted only when empty. A size of 5 over an array of 8 visits the
        // first 5 items and leaves the other 3 unread.
        std::int32_t size = 0;
        Int(list, ListField::_size, size);
        const Slot* items = Member(list, ListField::_items);
        const Record* array = items ? ArrayTarget(*items) : nullptr;
        const std::size_t capacity = array ? array->length : 0;
        if (size < 0 || static_cast<std::size_t>(size) > capacity) {
            Refuse("list size " + std::to_string(size) + " outside its capacity " + std::to_string(capacity));
        }
        // Must come before Claim: all empty lists of one type share a single empty array, and
        // claiming it for the second such list would refuse a valid save.
        if (size == 0) return;
        Claim(*array);
        ForEachItem(*array, static_cast<std::size_t>(size), f);
    }

    // Calls `f` with the key and value of each entry of a map object in stored order; its comparer, version and
    // bucket count carry nothing.
    template <class F>
    void ForEachPair(const Record& map, SaveType pairType, F&& f) {
        const Slot* m = Member(map, MapField::KeyValuePairs);
        // A map that never held an entry is written without its pairs member, so absence means
        // empty here, not damage.
        if (!m || m->kind == SlotKind::Null) return;
        const Record* array = ArrayTarget(*m);
        if (!array) Refuse("the pairs of a map are not an array");
        // Returns before Claim for the same reason as with lists: an empty array may have several
        // owners.
        if (array->length == 0) return;
        Claim(*array);
        ForEachItem(*array, array->length, [&](const Slot& item) {
            const Record* pair = ClassTarget(item);
            if (!pair) Refuse("a map holds a null pair");
            Expect(*pair, pairType, "a map entry");
            const Slot* key = Member(*pair, PairField::key);
            const Slot* value = Member(*pair, PairField::value);
            if (!key || !value) Refuse("a map entry lacks its key or value");
            // Repeated keys are not detected here; each caller refuses them when its own Insert
            // fails.
            f(*key, *value);
        });
    }

    const Record& Element(const Slot& v, SaveType type) {
        const Record* c = ClassTarget(v);
        if (!c) Refuse("a list of " + SaveTypeNames::Unqualified()[type] + " holds a null or a non-object");
        Expect(*c, type, "a list item");
        // Claimed only after the type check, so a wrong object is reported by its type and not as
        // shared.
        Claim(*c);
        return *c;
    }

    // Expects a list that Optional or Element has already checked and claimed; only its backing
    // array is claimed on the way.
    std::vector<std::int32_t> IntList(const Record& list) {
        std::vector<std::int32_t> out;
        ForEachListItem(list, [&](const Slot& v) { out.push_back(IntValue(v, "a list item")); });
        return out;
    }

    std::shared_ptr<PlayerData> Player(const Record& c) {
        Expect(c, SaveType::PlayerData, "a saved game");
        Claim(c);
        auto p = std::make_shared<PlayerData>();
        // Absent in records written before the member existed; FixData repairs it after loading.
        p->unique_ids.reset();
        // The index k serves both as the place in PlayerMembers and as the field given to Member,
        // so that table and SaveMembers(PlayerData) must keep the same order. The visit picks the
        // Read overload by the C++ type of the member; a member of a new type needs an overload
        // below.
        const auto members = PlayerMembers();
        for (std::size_t k = 0; k < members.size(); ++k)
            std::visit([&](auto field) { Read(c, k, members[k].wire, p.get()->*field); }, members[k].field);
        return p;
    }

    // One saved member of the player's record, by its type; an absent member keeps the new record's value.
    void Read(const Record& c, std::size_t k, const SaveMember& wire, std::string& out) {
        if (const Slot* m = Member(c, k)) out = Text(*m, std::string("PlayerData.") + wire.name, true);
    }
    void Read(const Record& c, std::size_t k, const SaveMember& wire, nrbf::DateTime& out) {
        if (const Slot* t = Raw(c, k, wire.primitive)) out = nrbf::Primitive{t->primitive, t->value}.AsDateTime();
    }
    void Read(const Record& c, std::size_t k, const SaveMember& wire, std::shared_ptr<UniqueIdMap>& out) {
        const Record* ids = Optional(c, k, wire.type);
        // Returning here leaves the map null, as Player set it, which stays distinct from a stored
        // map without entries: that one becomes an empty map.
        if (!ids) return;
        out = std::make_shared<UniqueIdMap>();
        ForEachPair(*ids, SaveType::UniqueIdsPair, [&](const Slot& key, const Slot& value) {
            std::string id = Text(key, "a unique id", false);
            if (!out->Insert(id, IntValue(value, "the value of unique id " + id)))
                Refuse("unique id " + id + " appears twice");
        });
    }
    void Read(const Record& c, std::size_t k, const SaveMember& wire, float& out) {
        if (const Slot* m = Member(c, k)) out = Finite(*m, std::string("PlayerData.") + wire.name);
    }
    void Read(const Record& c, std::size_t k, const SaveMember&, std::int32_t& out) { Int(c, k, out); }
    void Read(const Record& c, std::size_t k, const SaveMember&, bool& out) { Bool(c, k, out); }
    void Read(const Record& c, std::size_t k, const SaveMember& wire, std::vector<std::int32_t>& out) {
        if (const Record* l = Optional(c, k, wire.type)) out = IntList(*l);
    }
    void Read(const Record& c, std::size_t k, const SaveMember& wire, std::vector<std::vector<std::int32_t>>& out) {
        if (const Record* l = Optional(c, k, wire.type))
            ForEachListItem(*l, [&](const Slot& v) { out.push_back(IntList(Element(v, SaveType::IntList))); });
    }
    void Read(const Record& c, std::size_t k, const SaveMember& wire, std::vector<BallsInSet>& out) {
        if (const Record* l = Optional(c, k, wire.type))
            ForEachListItem(*l, [&](const Slot& v) { out.push_back(Set(Element(v, SaveType::BallsInSet))); });
    }
    void Read(const Record& c, std::size_t k, const SaveMember& wire, std::shared_ptr<std::vector<float>>& out) {
        // The list is not created here, unlike the unique id map: a new PlayerData must already
        // hold one.
        if (const Record* l = Optional(c, k, wire.type))
            ForEachListItem(*l, [&](const Slot& v) { out->push_back(Finite(v, "a gain per second")); });
    }

    BallsInSet Set(const Record& c) {
        BallsInSet set;
        if (const Record* l = Optional(c, BallsInSetField::ballsInBuildsList, SaveType::BallsInBuildList)) {
            ForEachListItem(
                *l, [&](const Slot& v) { set.ballsInBuildsList.push_back(Build(Element(v, SaveType::BallsInBuild))); });
        }
        return set;
    }

    // An absent or null map leaves the member as a new BallsInBuild has it, while a map without
    // pairs becomes an empty map. The writer keeps the same difference, so it survives saving and
    // loading.
    BallsInBuild Build(const Record& c) {
        BallsInBuild build;
        if (const Record* map = Optional(c, BallsInBuildField::ballTypesInBuildDictionary, SaveType::BallCounts)) {
            auto counts = std::make_shared<BallCountMap>();
            ForEachPair(*map, SaveType::BallCountsPair, [&](const Slot& key, const Slot& value) {
                const BallType type = Level(key);
                if (!counts->Insert(type, IntValue(value, "a ball count"))) {
                    Refuse("ball level " + std::string(BallTypeName(type)) + " appears twice in a build");
                }
            });
            build.ballTypesInBuildDictionary = std::move(counts);
        }
        return build;
    }

    // The run time stores an enumeration key as an object with the single member value__, so the
    // number is unwrapped from a record. It is range-checked before it becomes a BallType, as
    // other code may use the level as one of the known values.
    BallType Level(const Slot& key) {
        const Record* c = ClassTarget(key);
        if (!c) Refuse("a ball level is not an enumeration value");
        Expect(*c, SaveType::BallType, "a ball level");
        const Slot* m = Member(*c, BallTypeField::value__);
        if (!m) Refuse("a ball level has no value");
        const std::int32_t raw = IntValue(*m, "a ball level");
        const auto type = BallTypeFromValue(raw);
        if (!type) Refuse("ball level " + std::to_string(raw) + " out of range");
        return *type;
    }

    const ParsedStream& s_;
    // Indexed by the stream's layout numbers and not resized after construction, so the references
    // Info hands out stay valid while other layouts are filled in.
    std::vector<LayoutInfo> layouts_;
    std::vector<bool> claimed_;
    std::size_t textBudget_;
    std::size_t textBytes_ = 0;
};

}  // namespace

nrbf::Result<SaveData> DecodeSave(std::span<const std::uint8_t> bytes) {
    // The size limit is repeated here because bytes may come from a caller that did not read them
    // through a size-limited file read.
    nrbf::ReadLimits limits;
    limits.maxInputBytes = kMaxSaveFileBytes;
    limits.maxRecords = 200'000;
    limits.maxReferenceDepth = 32;
    try {
        auto stream = nrbf::ReadRecords(bytes, limits);
        if (!stream) return nrbf::Result<SaveData>::Fail(stream.error());
        // Mapping starts only once the whole stream has passed the record reader. The texts in the
        // result are copies, so `bytes` need not outlive the call.
        return nrbf::Result<SaveData>::Ok(SaveRecordReader(stream.value()).Read());
    } catch (const Refusal& r) {
        return nrbf::Result<SaveData>::Fail(r.reason);
    } catch (const std::bad_alloc&) {
        return nrbf::Result<SaveData>::Fail("out of memory");
    }
}

}  // namespace rollworks
