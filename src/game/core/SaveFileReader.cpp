// Maps a decoded object graph onto the saved classes, refusing anything that does not fit them.
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "game/core/SaveFileFormat.h"
#include "nrbf/Reader.h"
#include "nrbf/TypeName.h"

namespace rollworks {

namespace {

using nrbf::ArrayPtr;
using nrbf::ClassObject;
using nrbf::ClassPtr;
using nrbf::Primitive;
using nrbf::PrimitiveType;
using nrbf::Value;

struct Refusal {
    std::string reason;
};

[[noreturn]] void Refuse(const std::string& reason) {
    throw Refusal{reason};
}

class SaveGraphReader {
public:
    SaveData Read(const ClassObject& root) {
        Expect(root, n_.saveData, "the root");
        SaveData d;
        if (const ClassObject* games = Optional(root, "saved_games", n_.savedGames)) {
            for (const auto& [key, value] : Pairs(*games, n_.savedGamesPair)) {
                const std::string& name = Text(key, "a save name", false);
                const auto* player = std::get_if<ClassPtr>(&value);
                if (!d.saved_games.Insert(name, player && *player ? Player(**player) : nullptr)) {
                    Refuse("save " + name + " appears twice");
                }
            }
        }
        if (const nrbf::Member* m = root.Find("last_save")) d.last_save = Text(m->value, "SaveData.last_save", true);
        return d;
    }

private:
    // Every object names its type in full; the few distinct names are stripped once each.
    const std::string& TypeOf(const ClassObject& c) {
        auto known = unqualified_.find(c.name);
        if (known != unqualified_.end()) return known->second;
        auto name = nrbf::StripLibraryNames(c.name);
        if (!name) Refuse("malformed type name " + c.name);
        return unqualified_.emplace(c.name, std::move(*name)).first->second;
    }

    void Expect(const ClassObject& c, const std::string& type, const std::string& what) {
        const std::string& actual = TypeOf(c);
        if (actual != type) Refuse(what + " is a " + actual + ", not a " + type);
    }

    // Each object of the save belongs to one owner; only comparers and empty arrays are shared.
    void Claim(const void* object) {
        if (!claimed_.insert(object).second) Refuse("an object of the save is shared by two owners");
    }

    // The object held by `member`, or null when it is absent or null.
    const ClassObject* Optional(const ClassObject& owner, const char* member, const std::string& type) {
        const nrbf::Member* m = owner.Find(member);
        if (!m || std::holds_alternative<std::monostate>(m->value)) return nullptr;
        const auto* c = std::get_if<ClassPtr>(&m->value);
        if (!c) Refuse(owner.name + "." + member + " is not an object");
        Expect(**c, type, owner.name + "." + member);
        Claim(c->get());
        return c->get();
    }

    const Primitive* Raw(const ClassObject& owner, const char* member, PrimitiveType type) {
        const nrbf::Member* m = owner.Find(member);
        if (!m) return nullptr;
        const auto* p = std::get_if<Primitive>(&m->value);
        if (!p || p->type != type) {
            Refuse(owner.name + "." + member + " is not a " + nrbf::PrimitiveTypeName(type));
        }
        return p;
    }

    template <class T>
    void Int(const ClassObject& owner, const char* member, T& out) {
        if (const Primitive* p = Raw(owner, member, PrimitiveType::Int32)) out = p->AsInt32();
    }
    void Bool(const ClassObject& owner, const char* member, bool& out) {
        if (const Primitive* p = Raw(owner, member, PrimitiveType::Boolean)) out = p->AsBool();
    }

    static float Finite(const Value& v, const std::string& what) {
        const auto* p = std::get_if<Primitive>(&v);
        if (!p || p->type != PrimitiveType::Single || !std::isfinite(p->AsSingle())) {
            Refuse(what + " is not a finite Single");
        }
        return p->AsSingle();
    }

    static std::int32_t IntValue(const Value& v, const std::string& what) {
        const auto* p = std::get_if<Primitive>(&v);
        if (!p || p->type != PrimitiveType::Int32) Refuse(what + " is not an Int32");
        return p->AsInt32();
    }

    static const std::string& Text(const Value& v, const std::string& what, bool nullable) {
        static const std::string empty;
        if (nullable && std::holds_alternative<std::monostate>(v)) return empty;
        const auto* s = std::get_if<std::string>(&v);
        if (!s) Refuse(what + " is not a text");
        return *s;
    }

    // The items in use of a list object, its spare capacity dropped.
    std::vector<const Value*> Items(const ClassObject& list) {
        std::int32_t size = 0;
        Int(list, "_size", size);
        const nrbf::Member* items = list.Find("_items");
        const auto* array = items ? std::get_if<ArrayPtr>(&items->value) : nullptr;
        const std::size_t capacity = array && *array ? (*array)->items.size() : 0;
        if (size < 0 || static_cast<std::size_t>(size) > capacity) {
            Refuse("list size " + std::to_string(size) + " outside its capacity " + std::to_string(capacity));
        }
        std::vector<const Value*> out;
        if (size == 0) return out;
        Claim(array->get());
        for (std::int32_t i = 0; i < size; ++i) out.push_back(&(*array)->items[static_cast<std::size_t>(i)]);
        return out;
    }

    // The entries of a map object in their stored order; its comparer, version and bucket count carry nothing.
    std::vector<std::pair<const Value&, const Value&>> Pairs(const ClassObject& map, const std::string& pairType) {
        std::vector<std::pair<const Value&, const Value&>> out;
        const nrbf::Member* m = map.Find("KeyValuePairs");
        if (!m || std::holds_alternative<std::monostate>(m->value)) return out;
        const auto* array = std::get_if<ArrayPtr>(&m->value);
        if (!array) Refuse("the pairs of a map are not an array");
        if ((*array)->items.empty()) return out;
        Claim(array->get());
        for (const Value& item : (*array)->items) {
            const auto* pair = std::get_if<ClassPtr>(&item);
            if (!pair || !*pair) Refuse("a map holds a null pair");
            Expect(**pair, pairType, "a map entry");
            const nrbf::Member* key = (*pair)->Find("key");
            const nrbf::Member* value = (*pair)->Find("value");
            if (!key || !value) Refuse("a map entry lacks its key or value");
            out.emplace_back(key->value, value->value);
        }
        return out;
    }

    const ClassObject& Element(const Value* v, const std::string& type) {
        const auto* c = std::get_if<ClassPtr>(v);
        if (!c || !*c) Refuse("a list of " + type + " holds a null or a non-object");
        Expect(**c, type, "a list item");
        Claim(c->get());
        return **c;
    }

    std::vector<std::int32_t> IntList(const ClassObject& list) {
        std::vector<std::int32_t> out;
        for (const Value* v : Items(list)) out.push_back(IntValue(*v, "a list item"));
        return out;
    }

    std::shared_ptr<PlayerData> Player(const ClassObject& c) {
        Expect(c, n_.playerData, "a saved game");
        Claim(&c);
        auto p = std::make_shared<PlayerData>();
        if (const nrbf::Member* m = c.Find("version")) p->version = Text(m->value, "PlayerData.version", true);
        if (const Primitive* t = Raw(c, "last_save", PrimitiveType::DateTime)) p->last_save = t->AsDateTime();
        // Absent in records written before the member existed; FixData repairs it after loading.
        p->unique_ids.reset();
        if (const ClassObject* ids = Optional(c, "unique_ids", n_.uniqueIds)) {
            p->unique_ids = std::make_shared<UniqueIdMap>();
            for (const auto& [key, value] : Pairs(*ids, n_.uniqueIdsPair)) {
                const std::string& id = Text(key, "a unique id", false);
                if (!p->unique_ids->Insert(id, IntValue(value, "the value of unique id " + id))) {
                    Refuse("unique id " + id + " appears twice");
                }
            }
        }
        if (c.Find("currentScore")) p->currentScore = Finite(c.Find("currentScore")->value, "PlayerData.currentScore");
        Int(c, "currentSetIndex", p->currentSetIndex);
        Int(c, "currentBuildIndex", p->currentBuildIndex);
        if (const ClassObject* l = Optional(c, "buildCompletedOnSets", n_.intList))
            p->buildCompletedOnSets = IntList(*l);
        if (const ClassObject* l = Optional(c, "buildPiecesIndexes", n_.intListList)) {
            for (const Value* v : Items(*l)) p->buildPiecesIndexes.push_back(IntList(Element(v, n_.intList)));
        }
        if (const ClassObject* l = Optional(c, "ballsInSetsList", n_.ballsInSetList)) {
            for (const Value* v : Items(*l)) p->ballsInSetsList.push_back(Set(Element(v, n_.ballsInSet)));
        }
        if (const ClassObject* l = Optional(c, "accumulatedGPSInBuildsList", n_.floatList)) {
            for (const Value* v : Items(*l)) p->accumulatedGPSInBuildsList->push_back(Finite(*v, "a gain per second"));
        }
        Int(c, "ballsCount", p->ballsCount);
        Int(c, "score", p->score);
        Int(c, "mergeCount", p->mergeCount);
        Bool(c, "tutoDone", p->tutoDone);
        Bool(c, "showUnboxing", p->showUnboxing);
        Bool(c, "showUnboxingTutorial", p->showUnboxingTutorial);
        return p;
    }

    BallsInSet Set(const ClassObject& c) {
        BallsInSet set;
        if (const ClassObject* l = Optional(c, "ballsInBuildsList", n_.ballsInBuildList)) {
            for (const Value* v : Items(*l)) set.ballsInBuildsList.push_back(Build(Element(v, n_.ballsInBuild)));
        }
        return set;
    }

    BallsInBuild Build(const ClassObject& c) {
        BallsInBuild build;
        if (const ClassObject* map = Optional(c, "ballTypesInBuildDictionary", n_.ballCounts)) {
            auto counts = std::make_shared<BallCountMap>();
            for (const auto& [key, value] : Pairs(*map, n_.ballCountsPair)) {
                const BallType type = Level(key);
                if (!counts->Insert(type, IntValue(value, "a ball count"))) {
                    Refuse("ball level " + std::string(BallTypeName(type)) + " appears twice in a build");
                }
            }
            build.ballTypesInBuildDictionary = std::move(counts);
        }
        return build;
    }

    BallType Level(const Value& key) {
        const auto* c = std::get_if<ClassPtr>(&key);
        if (!c || !*c) Refuse("a ball level is not an enumeration value");
        Expect(**c, n_.ballType, "a ball level");
        const nrbf::Member* m = (*c)->Find("value__");
        if (!m) Refuse("a ball level has no value");
        const std::int32_t raw = IntValue(m->value, "a ball level");
        const auto type = BallTypeFromValue(raw);
        if (!type) Refuse("ball level " + std::to_string(raw) + " out of range");
        return *type;
    }

    const SaveTypeNames& n_ = SaveTypeNames::Unqualified();
    std::unordered_set<const void*> claimed_;
    std::unordered_map<std::string, std::string> unqualified_;
};

}  // namespace

nrbf::Result<SaveData> DecodeSave(std::span<const std::uint8_t> bytes) {
    nrbf::ReadLimits limits;
    limits.maxInputBytes = kMaxSaveFileBytes;
    limits.maxRecords = 200'000;
    limits.maxReferenceDepth = 32;
    try {
        auto graph = nrbf::Read(bytes, limits);
        if (!graph) return nrbf::Result<SaveData>::Fail(graph.error());
        return nrbf::Result<SaveData>::Ok(SaveGraphReader{}.Read(*graph.value()));
    } catch (const Refusal& r) {
        return nrbf::Result<SaveData>::Fail(r.reason);
    } catch (const std::bad_alloc&) {
        return nrbf::Result<SaveData>::Fail("out of memory");
    }
}

}  // namespace rollworks
