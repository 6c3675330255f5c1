// The save file's content: the sample saves decode to their values, re-encode to the same bytes, and the
// mapping tolerates what other writers do while refusing what the saved classes cannot hold.
#include <gtest/gtest.h>

#include <cmath>

#include "GraphEdit.h"
#include "RichSave.h"
#include "game/core/SaveFileFormat.h"
#include "game/core/SaveJson.h"
#include "nrbf/Fixtures.h"
#include "nrbf/Reader.h"
#include "nrbf/StreamBuilder.h"
#include "nrbf/Writer.h"

namespace rollworks {
namespace {

using testing::Fixture;

// Checks the mapping between save bytes and SaveData in both directions. Sample files go through
// DecodeSave and are compared value by value, or back through EncodeSave and compared byte by
// byte. For layouts the encoder does not produce, a sample is read into an object graph, edited
// there, written out by the general writer and decoded again. Decode reports a refusal as a
// non-fatal failure and hands back an empty SaveData, so a test that expects a refusal has to call
// DecodeSave itself and search the error text.
SaveData Decode(const std::vector<std::uint8_t>& bytes) {
    auto d = DecodeSave(bytes);
    EXPECT_TRUE(d) << d.error();
    return d ? std::move(d.value()) : SaveData{};
}

// The reference points into a record owned by the map in `d`, so callers keep the SaveData in a
// named variable for as long as they use it. A missing name and a name with a null record both
// throw, which ends the test there instead of dereferencing null.
const PlayerData& Player(const SaveData& d, const std::string& name) {
    const auto* p = d.saved_games.Find(name);
    if (!p || !*p) throw std::out_of_range("no save " + name);
    return **p;
}

// Flattens a build's map into type, count, type, count in the map's own iteration order, so a
// comparison checks the order of the pairs as well as their values. The map pointer is
// dereferenced unchecked and must not be null.
std::vector<std::int32_t> Counts(const BallsInBuild& b) {
    std::vector<std::int32_t> out;
    for (const auto& [type, count] : *b.ballTypesInBuildDictionary)
        out.insert(out.end(), {static_cast<int>(type), count});
    return out;
}

TEST(SaveFileFormat, SampleSavesDecodeToTheirValues) {
    const SaveData empty = Decode(Fixture("empty.data"));
    EXPECT_TRUE(empty.saved_games.empty());
    EXPECT_EQ(empty.last_save, "");

    const SaveData first = Decode(Fixture("first_write.data"));
    const PlayerData& fresh = Player(first, "player");
    EXPECT_EQ(fresh.last_save.ToText(), "2026-12-23T08:30:00.0000000");
    EXPECT_EQ(fresh.ballsCount, 1);
    EXPECT_EQ(fresh.score, 200);
    EXPECT_FALSE(fresh.showUnboxing);
    EXPECT_TRUE(fresh.showUnboxingTutorial);
    ASSERT_TRUE(fresh.unique_ids);
    EXPECT_TRUE(fresh.unique_ids->empty());

    const SaveData rich = Decode(Fixture("rich.data"));
    EXPECT_EQ(rich.last_save, "player");
    const PlayerData& p = Player(rich, "player");
    EXPECT_EQ(p.version, "0.01");
    EXPECT_EQ(p.last_save, (nrbf::DateTime{638'461'249'271'234'567, nrbf::DateTimeKind::Local}));
    EXPECT_EQ(*p.unique_ids, (UniqueIdMap{{"ball", 57}, {"gate_Ab3xY9kLmQ2", -3}}));
    EXPECT_EQ(p.currentScore, 12345.678f);
    EXPECT_EQ(p.currentSetIndex, 1);
    EXPECT_EQ(p.currentBuildIndex, 1);
    EXPECT_EQ(p.buildCompletedOnSets, (std::vector<std::int32_t>{2, 1, 0}));
    EXPECT_EQ(p.buildPiecesIndexes, (std::vector<std::vector<std::int32_t>>{{0, 1, 2, 3, 4, 5}, {7, 8}, {3}, {}, {}}));
    ASSERT_EQ(p.ballsInSetsList.size(), 2u);
    ASSERT_EQ(p.ballsInSetsList[0].ballsInBuildsList.size(), 3u);
    EXPECT_EQ(Counts(p.ballsInSetsList[0].ballsInBuildsList[0]), (std::vector<std::int32_t>{0, 3, 1, 1, 2, 2}));
    EXPECT_EQ(Counts(p.ballsInSetsList[0].ballsInBuildsList[2]), (std::vector<std::int32_t>{9, 1, 4, 4}));
    EXPECT_TRUE(p.ballsInSetsList[1].ballsInBuildsList[1].ballTypesInBuildDictionary->empty());
    EXPECT_EQ(*p.accumulatedGPSInBuildsList, (std::vector<float>{1.5f, 0.1f, 250.25f, 3e7f, 0.0f}));
    EXPECT_EQ(p.ballsCount, 42);
    EXPECT_EQ(p.score, 98765);
    EXPECT_EQ(p.mergeCount, 314);
    EXPECT_TRUE(p.tutoDone);
    EXPECT_FALSE(p.showUnboxing);
    EXPECT_TRUE(p.showUnboxingTutorial);
    const PlayerData& second = Player(rich, "slot2");
    // Looks at the sign bit because a comparison with == cannot tell -0.0f from 0.0f.
    EXPECT_TRUE(std::signbit(second.currentScore));
    EXPECT_EQ(second.unique_ids->size(), 5u);
    EXPECT_EQ(second.ballsInSetsList[0].ballsInBuildsList[0].ballTypesInBuildDictionary->size(), 10u);

    // Another library name and version, written before unique_ids existed.
    const SaveData legacy = Decode(Fixture("legacy_library.data"));
    const PlayerData& old = Player(legacy, "player");
    EXPECT_FALSE(old.unique_ids);
    EXPECT_EQ(old.currentScore, 77.5f);
    EXPECT_EQ(Counts(old.ballsInSetsList[0].ballsInBuildsList[0]), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(old.ballsCount, 4);
}

TEST(SaveFileFormat, ReencodingASampleGivesTheFormattersBytes) {
    for (const char* name : {"empty.data", "first_write.data", "rich.data"}) {
        const auto original = Fixture(name);
        EXPECT_EQ(EncodeSave(Decode(original)), original) << name;
    }
}

TEST(SaveFileFormat, RichSaveRoundTrips) {
    SaveData d = testing::RichSave();
    d.saved_games.Insert("no ids yet", std::make_shared<PlayerData>());
    d.saved_games.Find("no ids yet")->get()->unique_ids.reset();
    d.saved_games.Insert("cleared", nullptr);
    const auto bytes = EncodeSave(d);
    const SaveData back = Decode(bytes);
    // Records sit behind shared pointers, so the two saves are compared through their JSON. The
    // second encoding then has to repeat the first byte for byte, which also covers details the
    // JSON may leave out.
    EXPECT_EQ(SaveToJson(back), SaveToJson(d));
    EXPECT_EQ(EncodeSave(back), bytes);
}

// Saves that reach every rule of the formatter's layout: several players sharing texts with save names and
// unique ids, empty lists of every kind sharing one array, maps with and without pairs, null records, lists, maps
// and gain lists, and spare capacity past 255 items.
std::vector<SaveData> UnusualSaves() {
    std::vector<SaveData> saves = {SaveData{}, testing::RichSave(), testing::RichSave(2, 2)};
    // The first map of ball counts is empty, so the later ones do not share its shorter member list.
    saves.back().saved_games.Find("player")->get()->ballsInSetsList[0].ballsInBuildsList[0].ballTypesInBuildDictionary =
        std::make_shared<BallCountMap>();
    SaveData d;
    for (int k = 0; k < 4; ++k) {
        auto p = std::make_shared<PlayerData>();
        p->last_save = {639'336'114'000'000'000 + k, nrbf::DateTimeKind::Local};
        if (k == 1) p->accumulatedGPSInBuildsList.reset();
        if (k == 2) {
            // Reuses the names of other saves as a version and as ids, so the same text is wanted
            // in several roles and the formatter's sharing of strings comes into play.
            p->version = "player";
            p->unique_ids->Insert("player", 3);
            p->unique_ids->Insert("slot1", 4);
        }
        if (k == 3) p->unique_ids.reset();
        for (int s = 0; s <= k; ++s) {
            BallsInSet set;
            // Build counts vary from none to hundreds: k = 0 gives 0 builds, k = 2 gives 2, 5 and
            // 1, and the second set of k = 3 gets 600 to pass the 255-item mark.
            for (int b = 0, builds = k == 3 && s == 1 ? 600 : (s * 3 + k) % 7; b < builds; ++b) {
                BallsInBuild build;
                // Five kinds of build take turns by b % 5: 0 keeps the map of a new build, 1 has
                // no map, 2 loses Lvl1, and 3 and 4 may get extra pairs.
                if (b % 5 == 1) build.ballTypesInBuildDictionary.reset();
                if (b % 5 == 2) build.ballTypesInBuildDictionary->Erase(BallType::Lvl1);
                // Sets levels 0 up to b % 11 - 1, each with its level as the count. With b = 3
                // that is levels 0 to 2, with b = 43 all ten, and with b = 33 none, so the map
                // stays as a new build has it.
                for (int l = 0; b % 5 > 2 && l < b % 11; ++l)
                    (*build.ballTypesInBuildDictionary)[static_cast<BallType>(l % 10)] = l;
                set.ballsInBuildsList.push_back(build);
            }
            p->ballsInSetsList.push_back(set);
            // Appends a list of (s * 5 + k) % 9 copies of s. For k = 3 the lengths are 3, 8, 4 and
            // 0, so an empty list follows filled ones.
            p->buildPiecesIndexes.emplace_back((s * 5 + k) % 9, s);
            p->buildCompletedOnSets.push_back(s);
        }
        if (k == 3) p->buildPiecesIndexes.resize(300);
        // The pointer is tested first because k = 1 dropped its gain list above. k = 2 appends six
        // gains, 0 to 2.5, and k = 3 appends nine.
        for (int i = 0; p->accumulatedGPSInBuildsList && i < k * 3; ++i)
            p->accumulatedGPSInBuildsList->push_back(0.5f * i);
        d.saved_games.Insert(k == 0 ? "player" : "slot" + std::to_string(k), p);
    }
    d.saved_games.Insert("gone", nullptr);
    d.last_save = "slot2";
    saves.push_back(d);
    return saves;
}

// The writer lays the saved classes out directly; the general writer, which follows the formatter's rules for
// any object graph, must lay out the graph read back from our bytes into the very same bytes.
TEST(SaveFileFormat, OurLayoutIsTheFormattersLayoutOfTheSameGraph) {
    const auto saves = UnusualSaves();
    for (std::size_t i = 0; i < saves.size(); ++i) {
        for (const std::string library : {kSaveLibraryName, "Marbles.Core, Version=3.2.1.0"}) {
            const auto bytes = EncodeSave(saves[i], library);
            // Reading and writing again goes through the object graph alone, without SaveData, so
            // a mismatch points at the layout of the bytes and not at the mapping of values.
            auto graph = nrbf::Read(bytes);
            ASSERT_TRUE(graph) << i << ": " << graph.error();
            EXPECT_EQ(nrbf::Write(graph.value()), bytes) << i << " " << library;
            // Null lists and maps read back as a new record's, so only the decoding itself is compared here.
            EXPECT_TRUE(DecodeSave(bytes)) << i;
        }
    }
}

// A text that many records reference is stored once but copied into each of them when read.
TEST(SaveFileFormat, ATextSharedByManyRecordsCannotMultiplyTheInput) {
    SaveData d;
    // 300 records each refer to this text of 100,000 characters, so a file that stores it once
    // would grow to 30,000,000 characters when decoded.
    const std::string version(100'000, 'v');
    for (int i = 0; i < 300; ++i) {
        auto p = std::make_shared<PlayerData>();
        p->version = version;
        d.saved_games.Insert("slot" + std::to_string(i), p);
    }
    auto decoded = DecodeSave(EncodeSave(d));
    ASSERT_FALSE(decoded);
    EXPECT_NE(decoded.error().find("strings referenced too often"), std::string::npos) << decoded.error();
}

// Members the mapping ignores are still checked: their references must resolve, without cycles.
TEST(SaveFileFormat, BrokenReferencesInIgnoredMembersRefuseTheFile) {
    // A null reason marks a stream that must decode. The second value refers to object 99, which
    // nothing defines; the third refers to object 3, whose own member refers back to object 3.
    const std::pair<std::function<void(testing::StreamBuilder&)>, const char*> cases[] = {
        {[](testing::StreamBuilder& s) { s.U8(10); }, nullptr},
        {[](testing::StreamBuilder& s) { s.U8(9).I32(99); }, "undefined object id 99"},
        {[](testing::StreamBuilder& s) { s.U8(9).I32(3).ObjectHolder(3).U8(9).I32(3); }, "contains itself"},
    };
    for (const auto& [value, reason] : cases) {
        testing::StreamBuilder s;
        s.Header().U8(12).I32(2).Lps("Rollworks");
        // The root has addedLater as its only member, and the mapping ignores it, so a refusal can
        // come only from the check of references. The case's value is appended straight after,
        // where the stream expects that member's content.
        s.U8(5).I32(1).Lps("SaveData").I32(1).Lps("addedLater").U8(2).I32(2);
        value(s);
        auto decoded = DecodeSave(s.End().bytes);
        // Skips the search below, since a null pointer must not be passed to find.
        if (!reason) {
            EXPECT_TRUE(decoded) << decoded.error();
            continue;
        }
        ASSERT_FALSE(decoded) << reason;
        EXPECT_NE(decoded.error().find(reason), std::string::npos) << decoded.error();
    }
}

// Variations that other writers produce; each decodes to the sample's content.
TEST(SaveFileFormat, ToleratesOtherWritersLayouts) {
    using testing::Replace;
    const std::pair<const char*, std::function<void(nrbf::ClassPtr&)>> cases[] = {
        {"members in reverse order",
         [](nrbf::ClassPtr& root) {
             // Name, type and value move together, so this decodes only if members are looked up
             // by name and not by position.
             testing::ForEachClass(root,
                                   [](nrbf::ClassObject& c) { std::reverse(c.members.begin(), c.members.end()); });
         }},
        {"unknown members",
         [](nrbf::ClassPtr& root) {
             testing::ForEachClass(root, [](nrbf::ClassObject& c) {
                 c.members.push_back({"addedLater", nrbf::TypeInfo::String(), std::string("ignored")});
             });
         }},
        {"comparers of older run times",
         [](nrbf::ClassPtr& root) {
             testing::RenameTypes(root, [](const std::string& s) {
                 return Replace(Replace(s, "GenericEqualityComparer`1[[System.String", "InternalStringComparer[[X"),
                                "EnumEqualityComparer`1", "EqualityComparer`1+DefaultComparer");
             });
         }},
        {"another game library and core library version",
         [](nrbf::ClassPtr& root) {
             testing::RenameTypes(root, [](const std::string& s) {
                 return Replace(Replace(s, "Rollworks, Version=1.0.0.0", "Marbles.Core, Version=3.2.1.0"),
                                "Version=4.0.0.0", "Version=2.0.0.0");
             });
         }},
        {"lists with more spare capacity",
         [](nrbf::ClassPtr& root) {
             testing::ForEachClass(root, [](nrbf::ClassObject& c) {
                 if (c.name.starts_with("System.Collections.Generic.List`1")) {
                     auto& items = std::get<nrbf::ArrayPtr>(testing::Slot(c, "_items"));
                     // The padding has to suit the array: a primitive array is padded with zeros
                     // of its own element type, any other with nulls.
                     const nrbf::Value pad = items->itemType.kind == nrbf::BinaryType::Primitive
                                                 ? nrbf::Value{nrbf::Primitive{items->itemType.primitive, 0}}
                                                 : nrbf::Value{};
                     // Only _items grows and _size stays, so a decoder that took the array's
                     // length as the item count would read the surplus entries too.
                     items->items.resize(items->items.size() + 40, pad);
                 }
             });
         }},
    };
    const auto sample = Fixture("rich.data");
    const auto expected = SaveToJson(Decode(sample));
    for (const auto& [name, edit] : cases) {
        auto graph = nrbf::Read(sample);
        ASSERT_TRUE(graph);
        edit(graph.value());
        auto decoded = DecodeSave(nrbf::Write(graph.value()));
        ASSERT_TRUE(decoded) << name << ": " << decoded.error();
        EXPECT_EQ(SaveToJson(decoded.value()), expected) << name;
    }
}

TEST(SaveFileFormat, AbsentMembersTakeANewRecordsDefaults) {
    auto graph = nrbf::Read(Fixture("rich.data"));
    ASSERT_TRUE(graph);
    nrbf::ClassObject& player = testing::Player(*graph.value(), 0);
    std::erase_if(player.members, [](const nrbf::Member& m) { return m.name != "currentScore"; });
    const SaveData d = Decode(nrbf::Write(graph.value()));
    const PlayerData& p = Player(d, "player");
    EXPECT_EQ(p.currentScore, 12345.678f);
    EXPECT_FALSE(p.unique_ids);  // repaired by FixData once loaded
    const PlayerData fresh;
    auto json = PlayerToJson(p), freshJson = PlayerToJson(fresh);
    for (auto* j : {&json, &freshJson}) {
        // currentScore was read from the file and unique_ids is null where a new record has a map,
        // so these leave both sides, with last_save, before the rest is compared.
        j->erase("last_save");
        j->erase("unique_ids");
        j->erase("currentScore");
    }
    EXPECT_EQ(json, freshJson);
}

// Content the saved classes cannot hold refuses the whole file, with the reason.
TEST(SaveFileFormat, RefusesWhatTheSavedClassesCannotHold) {
    using nrbf::ClassObject;
    using nrbf::Primitive;
    // The explicit return type matters: a deduced one would be a copy, and edits to it would not
    // reach the graph.
    auto intList = [](ClassObject& player, const char* member) -> ClassObject& {
        return testing::Child(player, member);
    };
    const std::tuple<const char*, std::function<void(ClassObject&)>, const char*> cases[] = {
        {"root of another class", [](ClassObject& root) { root.name = "Settings"; }, "the root is a Settings"},
        {"money as an integer",
         [](ClassObject& root) {
             // Value and declared type change together, so the written file is consistent and the
             // refusal comes from the mapping. members[3] goes by position and must stay in step
             // with the member order of the sample.
             testing::Slot(testing::Player(root, 0), "currentScore") = Primitive::Int32(5);
             testing::Player(root, 0).members[3].type = nrbf::TypeInfo::Of(nrbf::PrimitiveType::Int32);
         },
         "currentScore has the wrong type: an Int32 where a Single belongs"},
        {"ball purchases as a float",
         [](ClassObject& root) {
             testing::Slot(testing::Player(root, 0), "ballsCount") = Primitive::Single(5);
             testing::Player(root, 0).members[10].type = nrbf::TypeInfo::Of(nrbf::PrimitiveType::Single);
         },
         "ballsCount has the wrong type: a Single where an Int32 belongs"},
        {"money not a number",
         [](ClassObject& root) { testing::Slot(testing::Player(root, 0), "currentScore") = Primitive::Single(NAN); },
         "not a finite Single"},
        {"ball level 77",
         [](ClassObject& root) {
             // Walks from the first set to its first build and that build's second pair. The
             // sample holds type 1 there, and its key is an object whose number sits in value__.
             ClassObject& set = *std::get<nrbf::ClassPtr>(
                 std::get<nrbf::ArrayPtr>(
                     testing::Slot(testing::Child(testing::Player(root, 0), "ballsInSetsList"), "_items"))
                     ->items[0]);
             ClassObject& build = *std::get<nrbf::ClassPtr>(
                 std::get<nrbf::ArrayPtr>(testing::Slot(testing::Child(set, "ballsInBuildsList"), "_items"))->items[0]);
             ClassObject& pair = *std::get<nrbf::ClassPtr>(
                 std::get<nrbf::ArrayPtr>(
                     testing::Slot(testing::Child(build, "ballTypesInBuildDictionary"), "KeyValuePairs"))
                     ->items[1]);
             testing::Slot(testing::Child(pair, "key"), "value__") = Primitive::Int32(77);
         },
         "ball level 77 out of range"},
        {"list size beyond its capacity",
         [&](ClassObject& root) {
             testing::Slot(intList(testing::Player(root, 0), "buildCompletedOnSets"), "_size") = Primitive::Int32(5);
         },
         "outside its capacity"},
        {"negative list size",
         [&](ClassObject& root) {
             // A negative size passes a plain upper-bound test, and turned unsigned it becomes a
             // huge count, so it is tried apart from the case above.
             testing::Slot(intList(testing::Player(root, 0), "buildCompletedOnSets"), "_size") = Primitive::Int32(-1);
         },
         "outside its capacity"},
        {"one list owned by two saves",
         [](ClassObject& root) {
             // Copies a pointer, so both players refer to one list object. A PlayerData holds this
             // list by value, so the sharing could not be kept after decoding.
             testing::Slot(testing::Player(root, 1), "buildPiecesIndexes") =
                 testing::Slot(testing::Player(root, 0), "buildPiecesIndexes");
         },
         "shared by two owners"},
        {"text where a list belongs",
         [](ClassObject& root) {
             testing::Slot(testing::Player(root, 0), "buildCompletedOnSets") = std::string("x");
             testing::Player(root, 0).members[6].type = nrbf::TypeInfo::String();
         },
         "is not an object"},
        {"list of the wrong element type",
         [](ClassObject& root) {
             // The gain list now has two owners as well, yet the expected message is about the
             // element type, so that check has to speak first.
             testing::Slot(testing::Player(root, 0), "buildCompletedOnSets") =
                 testing::Slot(testing::Player(root, 0), "accumulatedGPSInBuildsList");
         },
         "not a System.Collections.Generic.List`1[[System.Int32]]"},
        {"null set in the list of sets",
         [](ClassObject& root) {
             // The sample has two sets, so index 1 is a real item. A null is accepted past _size,
             // in spare capacity, but not here.
             std::get<nrbf::ArrayPtr>(
                 testing::Slot(testing::Child(testing::Player(root, 0), "ballsInSetsList"), "_items"))
                 ->items[1] = std::monostate{};
         },
         "holds a null"},
        {"a save name twice",
         [](ClassObject& root) {
             auto& pairs =
                 std::get<nrbf::ArrayPtr>(testing::Slot(testing::Child(root, "saved_games"), "KeyValuePairs"));
             // Renames the second save, slot2, to the first one's name. Keeping either record
             // would silently lose the other, so the file must be refused.
             testing::Slot(*std::get<nrbf::ClassPtr>(pairs->items[1]), "key") = std::string("player");
         },
         "appears twice"},
    };
    const auto sample = Fixture("rich.data");
    for (const auto& [name, edit, reason] : cases) {
        auto graph = nrbf::Read(sample);
        ASSERT_TRUE(graph);
        edit(*graph.value());
        auto decoded = DecodeSave(nrbf::Write(graph.value()));
        ASSERT_FALSE(decoded) << name;
        EXPECT_NE(decoded.error().find(reason), std::string::npos) << name << ": " << decoded.error();
    }
}

}  // namespace
}  // namespace rollworks
