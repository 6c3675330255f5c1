// Lays the saved classes out as the run time's formatter lays out the object graph it would hold for them,
// straight from the classes into bytes: referenced objects wait in a first-in first-out queue, ids follow its
// counter (gaps included), the first record of each type carries the member list that later ones reuse. The
// members of each type come from SaveSchema; the rules shared with the graph writer from nrbf/LayoutRules.h.
#include <algorithm>
#include <array>
#include <bit>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "game/core/CollectionLayout.h"
#include "game/core/SaveFileFormat.h"
#include "game/core/SaveSchema.h"
#include "nrbf/BitCast.h"
#include "nrbf/ByteSink.h"
#include "nrbf/LayoutRules.h"
#include "nrbf/RecordType.h"

namespace rollworks {

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// An object written after the record that first references it: what it is and the saved value it stands for.
struct Deferred {
    enum class Kind : std::uint8_t {
        SavedGames,
        SavedGamesPairs,
        Player,
        UniqueIds,
        UniqueIdsPairs,
        IntList,
        IntItems,
        IntListList,
        IntListItems,
        SetList,
        SetItems,
        Set,
        BuildList,
        BuildItems,
        Build,
        BallCounts,
        BallCountsPairs,
        FloatList,
        FloatItems,
        Comparer,    // `type` names which
        EmptyItems,  // the one empty backing array that every empty list of `type` shares
    };
    std::int32_t id;
    Kind kind;
    SaveType type;
    const void* source;
};

class SaveStreamWriter {
public:
    SaveStreamWriter(const SaveTypeNames& names, std::string_view library) : n_(names), library_(library) {}

    std::vector<std::uint8_t> Run(const SaveData& d) {
        Reserve(d);
        const std::int32_t rootId = ids_.Fresh();
        nrbf::WriteHeader(out_, rootId);
        // The root is the first record that needs the game's library, so the library record comes just before it.
        libraryId_ = ids_.Library();
        Tag(RecordType::BinaryLibrary);
        out_.I32(libraryId_);
        out_.Lps(library_);

        Object(d, rootId);
        for (std::size_t next = 0; next < queue_.size(); ++next) WriteDeferred(queue_[next]);
        Tag(RecordType::MessageEnd);
        return std::move(out_.bytes());
    }

private:
    // About 450 bytes per build and 1 KiB per set cover a save with every list filled.
    void Reserve(const SaveData& d) {
        std::size_t estimate = 4096;
        for (const auto& [name, player] : d.saved_games) {
            if (!player) continue;
            estimate +=
                1024 * player->ballsInSetsList.size() + (player->unique_ids ? 64 * player->unique_ids->size() : 0);
            for (const BallsInSet& set : player->ballsInSetsList) estimate += 450 * set.ballsInBuildsList.size();
        }
        out_.bytes().reserve(estimate);
    }

    void Tag(RecordType t) { out_.U8(static_cast<std::uint8_t>(t)); }

    void Reference(Deferred::Kind kind, const void* source, SaveType type = SaveType::Unknown) {
        const std::int32_t id = ids_.Fresh();
        queue_.push_back({id, kind, type, source});
        Tag(RecordType::MemberReference);
        out_.I32(id);
    }
    void SharedReference(std::int32_t& id, Deferred::Kind kind, SaveType type) {
        if (ids_.Meet(id)) queue_.push_back({id, kind, type, nullptr});
        Tag(RecordType::MemberReference);
        out_.I32(id);
    }
    void Null() { Tag(RecordType::ObjectNull); }

    // Equal texts are one string object: written at first sight, referenced afterwards.
    void String(std::string_view s) {
        auto [it, isNew] = strings_.try_emplace(s, 0);
        ids_.Meet(it->second);
        if (!isNew) {
            Tag(RecordType::MemberReference);
            out_.I32(it->second);
            return;
        }
        Tag(RecordType::BinaryObjectString);
        out_.I32(it->second);
        out_.Lps(s);
    }

    std::int32_t ValueObject() { return ids_.Struct(); }

    // A class record: the full member list the first time a type is written, then only a reference to that first
    // record. `members` shortens the list (a map without pairs); a different list gets a full record of its own.
    void ClassHead(SaveType type, std::int32_t id, std::size_t members = kMaxSaveMembers) {
        const auto all = SaveMembers(type);
        const auto list = all.first(std::min(members, all.size()));
        Metadata& known = metadata_[static_cast<std::size_t>(type)];
        if (known.id != 0 && known.members == list.size()) {
            Tag(RecordType::ClassWithId);
            out_.I32(id);
            out_.I32(known.id);
            return;
        }
        // Only the first layout of a type is remembered, as the run time does.
        if (known.id == 0) known = {id, list.size()};
        const bool ours = IsGameClass(type);
        Tag(ours ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes);
        out_.I32(id);
        out_.Lps(n_[type]);
        out_.I32(static_cast<std::int32_t>(list.size()));
        for (const SaveMember& m : list) out_.Lps(m.name);
        for (const SaveMember& m : list) out_.U8(static_cast<std::uint8_t>(m.kind));
        for (const SaveMember& m : list) TypeExtra(m.kind, m.primitive, m.type, m.arrayOf);
        if (ours) out_.I32(libraryId_);
    }

    void TypeExtra(BinaryType kind, PrimitiveType primitive, SaveType type, bool arrayOf) {
        switch (kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                out_.U8(static_cast<std::uint8_t>(primitive));
                break;
            case BinaryType::SystemClass:
            case BinaryType::Class:
                TypeName(n_[type], arrayOf);
                if (kind == BinaryType::Class) out_.I32(libraryId_);
                break;
            default:
                break;
        }
    }

    void TypeName(std::string_view name, bool arrayOf) {
        if (!arrayOf) return out_.Lps(name);
        std::string array;
        array.reserve(name.size() + 2);
        array.append(name).append("[]");
        out_.Lps(array);
    }

    // An array of references or structs; the items follow.
    void ObjectArrayHead(std::int32_t id, std::size_t length, BinaryType itemKind, SaveType itemType) {
        Tag(RecordType::BinaryArray);
        out_.I32(id);
        out_.U8(0);  // single-dimensional
        out_.I32(1);
        out_.I32(static_cast<std::int32_t>(length));
        out_.U8(static_cast<std::uint8_t>(itemKind));
        TypeExtra(itemKind, PrimitiveType::Int32, itemType, false);
    }

    void PrimitiveArrayHead(std::int32_t id, std::size_t length, PrimitiveType type) {
        Tag(RecordType::ArraySinglePrimitive);
        out_.I32(id);
        out_.I32(static_cast<std::int32_t>(length));
        out_.U8(static_cast<std::uint8_t>(type));
    }

    // The spare capacity of a list's backing array.
    void NullRun(std::size_t count) { nrbf::WriteNullRun(out_, count); }

    // A list object. Its backing array has the spare capacity that appending leaves; every empty list of one
    // type shares a single empty array, as in the run time.
    void List(SaveType type, std::int32_t id, std::size_t size, Deferred::Kind items, const void* source) {
        ClassHead(type, id);
        if (size == 0) {
            SharedReference(emptyItems_[static_cast<std::size_t>(type)], Deferred::Kind::EmptyItems, type);
        } else {
            Reference(items, source, type);
        }
        out_.I32(static_cast<std::int32_t>(size));  // ListShape::size
        out_.I32(static_cast<std::int32_t>(size));  // ListShape::version: one change per item appended
    }

    // A map object; one comparer object per key type is shared by all maps. A map that never held an entry has no
    // pairs member at all.
    void Map(SaveType type, std::int32_t id, std::size_t count, Deferred::Kind pairs, const void* source) {
        ClassHead(type, id, count > 0 ? MapShape::count : MapShape::pairs);
        const SaveType comparer = SaveMembers(type)[MapShape::comparer].type;
        out_.I32(static_cast<std::int32_t>(count));  // MapShape::version
        SharedReference(comparerIds_[comparer == SaveType::StringComparer ? 0 : 1], Deferred::Kind::Comparer, comparer);
        out_.I32(MapHashSize(count));
        if (count > 0) Reference(pairs, source);
    }

    template <class T>
    static const T& As(const Deferred& job) {
        return *static_cast<const T*>(job.source);
    }

    void WriteDeferred(const Deferred& job) {
        using Kind = Deferred::Kind;
        switch (job.kind) {
            case Kind::SavedGames: {
                const auto& games = As<SavedGameMap>(job);
                return Map(SaveType::SavedGames, job.id, games.size(), Kind::SavedGamesPairs, &games);
            }
            case Kind::SavedGamesPairs: {
                const auto& games = As<SavedGameMap>(job);
                ObjectArrayHead(job.id, games.size(), BinaryType::SystemClass, SaveType::SavedGamesPair);
                for (const auto& [name, player] : games) {
                    ClassHead(SaveType::SavedGamesPair, ValueObject());
                    String(name);
                    if (player) {
                        Reference(Kind::Player, player.get());
                    } else {
                        Null();
                    }
                }
                return;
            }
            case Kind::Player:
                return Object(As<PlayerData>(job), job.id);
            case Kind::UniqueIds: {
                const auto& ids = As<UniqueIdMap>(job);
                return Map(SaveType::UniqueIds, job.id, ids.size(), Kind::UniqueIdsPairs, &ids);
            }
            case Kind::UniqueIdsPairs: {
                const auto& ids = As<UniqueIdMap>(job);
                ObjectArrayHead(job.id, ids.size(), BinaryType::SystemClass, SaveType::UniqueIdsPair);
                for (const auto& [id, value] : ids) {
                    ClassHead(SaveType::UniqueIdsPair, ValueObject());
                    String(id);
                    out_.I32(value);
                }
                return;
            }
            case Kind::IntList:
                return List(SaveType::IntList, job.id, As<std::vector<std::int32_t>>(job).size(), Kind::IntItems,
                            job.source);
            case Kind::IntItems: {
                const auto& values = As<std::vector<std::int32_t>>(job);
                const std::size_t capacity = ListCapacity(values.size());
                PrimitiveArrayHead(job.id, capacity, PrimitiveType::Int32);
                for (std::int32_t v : values) out_.I32(v);
                for (std::size_t i = values.size(); i < capacity; ++i) out_.I32(0);
                return;
            }
            case Kind::FloatList:
                return List(SaveType::FloatList, job.id, As<std::vector<float>>(job).size(), Kind::FloatItems,
                            job.source);
            case Kind::FloatItems: {
                const auto& values = As<std::vector<float>>(job);
                const std::size_t capacity = ListCapacity(values.size());
                PrimitiveArrayHead(job.id, capacity, PrimitiveType::Single);
                for (float v : values) out_.I32(static_cast<std::int32_t>(BitCast<std::uint32_t>(v)));
                for (std::size_t i = values.size(); i < capacity; ++i) out_.I32(0);
                return;
            }
            case Kind::IntListList:
                return List(SaveType::IntListList, job.id, As<std::vector<std::vector<std::int32_t>>>(job).size(),
                            Kind::IntListItems, job.source);
            case Kind::IntListItems: {
                const auto& lists = As<std::vector<std::vector<std::int32_t>>>(job);
                const std::size_t capacity = ListCapacity(lists.size());
                ObjectArrayHead(job.id, capacity, BinaryType::SystemClass, SaveType::IntList);
                for (const auto& list : lists) Reference(Kind::IntList, &list);
                return NullRun(capacity - lists.size());
            }
            case Kind::SetList:
                return List(SaveType::BallsInSetList, job.id, As<std::vector<BallsInSet>>(job).size(), Kind::SetItems,
                            job.source);
            case Kind::SetItems: {
                const auto& sets = As<std::vector<BallsInSet>>(job);
                const std::size_t capacity = ListCapacity(sets.size());
                ObjectArrayHead(job.id, capacity, BinaryType::Class, SaveType::BallsInSet);
                for (const BallsInSet& set : sets) Reference(Kind::Set, &set);
                return NullRun(capacity - sets.size());
            }
            case Kind::Set:
                return Object(As<BallsInSet>(job), job.id);
            case Kind::BuildList:
                return List(SaveType::BallsInBuildList, job.id, As<std::vector<BallsInBuild>>(job).size(),
                            Kind::BuildItems, job.source);
            case Kind::BuildItems: {
                const auto& builds = As<std::vector<BallsInBuild>>(job);
                const std::size_t capacity = ListCapacity(builds.size());
                ObjectArrayHead(job.id, capacity, BinaryType::Class, SaveType::BallsInBuild);
                for (const BallsInBuild& build : builds) Reference(Kind::Build, &build);
                return NullRun(capacity - builds.size());
            }
            case Kind::Build:
                return Object(As<BallsInBuild>(job), job.id);
            case Kind::BallCounts: {
                const auto& counts = As<BallCountMap>(job);
                return Map(SaveType::BallCounts, job.id, counts.size(), Kind::BallCountsPairs, &counts);
            }
            case Kind::BallCountsPairs: {
                const auto& counts = As<BallCountMap>(job);
                ObjectArrayHead(job.id, counts.size(), BinaryType::SystemClass, SaveType::BallCountsPair);
                for (const auto& [type, count] : counts) {
                    ClassHead(SaveType::BallCountsPair, ValueObject());
                    ClassHead(SaveType::BallType, ValueObject());  // its one member: EnumShape
                    out_.I32(static_cast<std::int32_t>(type));
                    out_.I32(count);
                }
                return;
            }
            case Kind::Comparer:
                return ClassHead(job.type, job.id);
            case Kind::EmptyItems: {
                const SaveMember& items = SaveMembers(job.type)[ListShape::items];
                if (items.kind == BinaryType::PrimitiveArray) return PrimitiveArrayHead(job.id, 0, items.primitive);
                return ObjectArrayHead(job.id, 0, items.kind, items.type);
            }
        }
    }

    // An object of one of the game's classes, its members as its table gives them.
    template <GameSavedClass Owner>
    void Object(const Owner& object, std::int32_t id) {
        ClassHead(SavedClass<Owner>::type, id);
        for (const auto& member : SavedClass<Owner>::Members())
            std::visit([&](auto field) { Value(object.*field); }, member.field);
    }

    // One saved member's value, by its type.
    void Value(const std::string& text) { String(text); }
    void Value(const SavedGameMap& games) { Reference(Deferred::Kind::SavedGames, &games); }
    void Value(const nrbf::DateTime& time) { out_.Le(time.ToRaw(), 8); }
    void Value(const std::shared_ptr<UniqueIdMap>& ids) { ReferenceOrNull(Deferred::Kind::UniqueIds, ids.get()); }
    void Value(float value) { out_.I32(static_cast<std::int32_t>(BitCast<std::uint32_t>(value))); }
    void Value(std::int32_t value) { out_.I32(value); }
    void Value(bool value) { out_.U8(value ? 1 : 0); }
    void Value(const std::vector<std::int32_t>& list) { Reference(Deferred::Kind::IntList, &list); }
    void Value(const std::vector<std::vector<std::int32_t>>& lists) { Reference(Deferred::Kind::IntListList, &lists); }
    void Value(const std::vector<BallsInSet>& sets) { Reference(Deferred::Kind::SetList, &sets); }
    void Value(const std::shared_ptr<std::vector<float>>& list) {
        ReferenceOrNull(Deferred::Kind::FloatList, list.get());
    }
    void Value(const std::vector<BallsInBuild>& builds) { Reference(Deferred::Kind::BuildList, &builds); }
    void Value(const std::shared_ptr<BallCountMap>& counts) {
        ReferenceOrNull(Deferred::Kind::BallCounts, counts.get());
    }
    void ReferenceOrNull(Deferred::Kind kind, const void* source) {
        if (source) return Reference(kind, source);
        Null();
    }

    struct Metadata {
        std::int32_t id = 0;  // of the first full record of the type
        std::size_t members = 0;
    };

    const SaveTypeNames& n_;
    std::string_view library_;
    nrbf::ByteSink out_;
    nrbf::IdCounter ids_;
    std::int32_t libraryId_ = 0;
    std::array<Metadata, kSaveTypeCount> metadata_{};
    std::array<std::int32_t, kSaveTypeCount> emptyItems_{};
    std::array<std::int32_t, 2> comparerIds_{};
    std::unordered_map<std::string_view, std::int32_t> strings_;
    std::vector<Deferred> queue_;
};

}  // namespace

std::vector<std::uint8_t> EncodeSave(const SaveData& data, const std::string& library) {
    if (library == kSaveLibraryName) return SaveStreamWriter(SaveTypeNames::Game(), library).Run(data);
    const SaveTypeNames names = SaveTypeNames::For(library);
    return SaveStreamWriter(names, library).Run(data);
}

}  // namespace rollworks
