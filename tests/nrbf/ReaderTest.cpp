// Reading what the run time's formatter writes: the sample saves, and the stream features a reader must accept
// although our own writer never produces them.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "StreamBuilder.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

namespace rollworks::nrbf {
namespace {

using testing::Fixture;
using testing::FixtureNames;
using testing::StreamBuilder;

// Reading keeps the graph's sharing and writing lays it out as the formatter did: the same bytes come back.
TEST(Reader, FormatterFilesComeBackByteForByte) {
    for (const std::string& name : FixtureNames()) {
        const std::vector<std::uint8_t> original = Fixture(name);
        ASSERT_FALSE(original.empty()) << name;
        auto graph = Read(original);
        ASSERT_TRUE(graph) << name << ": " << graph.error();
        EXPECT_EQ(graph.value()->name, "SaveData");
        EXPECT_EQ(Write(graph.value()), original) << name;
    }
}

TEST(Reader, SharedObjectsStaySharedAndValueTypesAreMarked) {
    auto graph = Read(Fixture("rich.data"));
    ASSERT_TRUE(graph);
    const ClassObject& root = *graph.value();
    const auto& games = std::get<ClassPtr>(root.Find("saved_games")->value);
    const auto& pairs = std::get<ArrayPtr>(games->Find("KeyValuePairs")->value);
    ASSERT_EQ(pairs->items.size(), 2u);
    const auto& first = std::get<ClassPtr>(pairs->items[0]);
    EXPECT_TRUE(first->valueType);
    EXPECT_EQ(std::get<std::string>(first->Find("key")->value), "player");
    EXPECT_EQ(std::get<std::string>(root.Find("last_save")->value), "player");
    const auto& player = std::get<ClassPtr>(first->Find("value")->value);
    const auto& ids = std::get<ClassPtr>(player->Find("unique_ids")->value);
    EXPECT_EQ(std::get<ClassPtr>(ids->Find("Comparer")->value), std::get<ClassPtr>(games->Find("Comparer")->value));
}

// Forward references, a library record in a value slot, members of kind Object holding strings, typed
// primitives and nested records: all legal, none written by our writer.
TEST(Reader, AcceptsForwardReferencesAndLibrariesInValueSlots) {
    StreamBuilder s;
    s.Header().U8(4).I32(1).Lps("Root").I32(3).Lps("a").Lps("b").Lps("c").Raw({2, 2, 2});
    s.U8(9).I32(7);  // a: a reference to an object further on
    s.U8(12).I32(3).Lps("Other").U8(5).I32(-4).Lps("S").I32(1).Lps("x").U8(0).U8(8).I32(3).I32(42);  // b
    s.U8(8).U8(11).Raw({0, 0, 0xC0, 0x3F});                                                          // c: a typed 1.5f
    s.U8(6).I32(7).Lps("later").End();
    auto graph = Read(s.bytes);
    ASSERT_TRUE(graph) << graph.error();
    const ClassObject& root = *graph.value();
    EXPECT_EQ(std::get<std::string>(root.members[0].value), "later");
    const auto& nested = std::get<ClassPtr>(root.members[1].value);
    EXPECT_EQ(nested->library, "Other");
    EXPECT_TRUE(nested->valueType);
    EXPECT_EQ(std::get<Primitive>(nested->members[0].value).AsInt32(), 42);
    EXPECT_EQ(std::get<Primitive>(root.members[2].value).AsSingle(), 1.5f);
}

// Ids say nothing about a stream's size: ones far beyond it resolve, and are refused twice, as any other.
TEST(Reader, IdsFarBeyondTheStreamsSize) {
    StreamBuilder s;
    s.Header(2'000'000'000).U8(4).I32(2'000'000'000).Lps("Root").I32(2).Lps("a").Lps("b").Raw({2, 2});
    s.U8(9).I32(1'999'999'999);                   // a: a reference to an object further on
    s.U8(4).I32(-2'000'000'000).Lps("S").I32(0);  // b: a struct in place
    s.U8(6).I32(1'999'999'999).Lps("far");
    StreamBuilder twice = s;
    auto graph = Read(s.End().bytes);
    ASSERT_TRUE(graph) << graph.error();
    EXPECT_EQ(std::get<std::string>(graph.value()->members[0].value), "far");
    EXPECT_TRUE(std::get<ClassPtr>(graph.value()->members[1].value)->valueType);
    twice.U8(6).I32(-2'000'000'000).Lps("again");
    EXPECT_NE(Read(twice.End().bytes).error().find("defined twice"), std::string::npos);
}

// Every primitive type, raw in typed members, boxed in object members and as array items, comes back bit for bit.
TEST(Reader, EveryPrimitiveTypeRoundTrips) {
    const Primitive values[] = {
        Primitive::Bool(true),
        {PrimitiveType::Byte, 0xFE},
        {PrimitiveType::Char, U'\u00E9'},
        {PrimitiveType::Char, U'\U0001F3B2'},
        Primitive::Double(-2.5e300),
        {PrimitiveType::Int16, 0x8001},
        Primitive::Int32(-7),
        Primitive::Int64(-1),
        {PrimitiveType::SByte, 0x80},
        Primitive::Single(-0.0f),
        {PrimitiveType::TimeSpan, 864'000'000'000u},
        Primitive::Date({5, DateTimeKind::Utc}),
        {PrimitiveType::UInt16, 0xFFFF},
        {PrimitiveType::UInt32, 0xFFFFFFFF},
        {PrimitiveType::UInt64, ~std::uint64_t{0}},
    };
    auto root = std::make_shared<ClassObject>(ClassObject{"All", {}, false, {}});
    for (const Primitive& p : values) {
        root->members.push_back({"raw" + std::to_string(root->members.size()), TypeInfo::Of(p.type), p});
        root->members.push_back({"boxed" + std::to_string(root->members.size()), TypeInfo::Object(), p});
        auto array = std::make_shared<ArrayObject>(ArrayObject{TypeInfo::Of(p.type), {p, p}});
        root->members.push_back({"array" + std::to_string(root->members.size()), TypeInfo::ArrayOf(p.type), array});
    }
    root->members.push_back({"decimal", TypeInfo::Of(PrimitiveType::Decimal), Decimal{"-1.25"}});
    root->members.push_back({"boxedDecimal", TypeInfo::Object(), Decimal{"79228162514264337593543950335"}});

    auto back = Read(Write(root));
    ASSERT_TRUE(back) << back.error();
    ASSERT_EQ(back.value()->members.size(), root->members.size());
    for (std::size_t i = 0; i < root->members.size(); ++i) {
        const Value& expected = root->members[i].value;
        const Value& actual = back.value()->members[i].value;
        if (const auto* a = std::get_if<ArrayPtr>(&expected)) {
            EXPECT_EQ(std::get<ArrayPtr>(actual)->items, (*a)->items) << root->members[i].name;
        } else {
            EXPECT_EQ(actual, expected) << root->members[i].name;
        }
    }
}

TEST(Reader, DateTimeKindThreeReadsAsLocal) {
    const std::uint64_t raw = (std::uint64_t{3} << 62) | 638'461'249'271'234'567u;
    const auto t = DateTime::FromRaw(raw);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->kind, DateTimeKind::Local);
    EXPECT_EQ(t->ticks, 638'461'249'271'234'567);
    EXPECT_EQ(t->ToText(), "2024-03-15T18:42:07.1234567");
    const auto utc = DateTime::FromRaw(0x48C1220247E44000u);
    ASSERT_TRUE(utc);
    EXPECT_EQ(utc->kind, DateTimeKind::Utc);
    EXPECT_EQ(utc->ToText(), "2000-01-01T00:00:00.0000000");
    EXPECT_EQ((DateTime{DateTime::kMaxTicks, DateTimeKind::Local}).ToText(), "9999-12-31T23:59:59.9999999");
    EXPECT_FALSE(DateTime::FromRaw(static_cast<std::uint64_t>(DateTime::kMaxTicks) + 1));
}

}  // namespace
}  // namespace rollworks::nrbf
