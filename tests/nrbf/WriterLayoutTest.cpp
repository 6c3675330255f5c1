// The writer's byte layout: the details that make the run time's formatter accept and reproduce our files.
#include <gtest/gtest.h>

#include <algorithm>

#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

namespace rollworks::nrbf {
namespace {

using Bytes = std::vector<std::uint8_t>;

ClassPtr Holder(TypeInfo type, Value value) {
    return std::make_shared<ClassObject>(ClassObject{"Holder", {}, false, {{"v", std::move(type), std::move(value)}}});
}

// The bytes between the header and the final MessageEnd.
Bytes Body(const ClassPtr& root) {
    Bytes all = Write(root);
    return Bytes(all.begin() + 17, all.end() - 1);
}

Bytes HolderRecord(std::uint8_t kind) {
    Bytes b = {4, 1, 0, 0, 0, 6, 'H', 'o', 'l', 'd', 'e', 'r', 1, 0, 0, 0, 1, 'v', kind};
    return b;
}

TEST(WriterLayout, HeaderNamesTheRootAndVersionOne) {
    const Bytes all = Write(Holder(TypeInfo::Of(PrimitiveType::Int32), Primitive::Int32(7)));
    EXPECT_EQ(Bytes(all.begin(), all.begin() + 17),
              (Bytes{0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(all.back(), 11);
}

TEST(WriterLayout, StringLengthsUseTheShortestVarint) {
    const std::pair<std::size_t, Bytes> cases[] = {
        {0, {0x00}}, {8, {0x08}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {212, {0xD4, 0x01}}, {16384, {0x80, 0x80, 0x01}}};
    for (const auto& [length, prefix] : cases) {
        const Bytes body = Body(Holder(TypeInfo::String(), std::string(length, 'x')));
        Bytes expected = HolderRecord(1);
        expected.insert(expected.end(), {6, 2, 0, 0, 0});
        expected.insert(expected.end(), prefix.begin(), prefix.end());
        ASSERT_EQ(body.size(), expected.size() + length) << length;
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), body.begin())) << length;
    }
}

TEST(WriterLayout, LocalDateTimeCarriesItsKindInTheTopBits) {
    const DateTime local{638'461'249'271'234'567, DateTimeKind::Local};
    EXPECT_EQ(local.ToRaw(), 0x88DC451F9DAA0007u);
    const Bytes body = Body(Holder(TypeInfo::Of(PrimitiveType::DateTime), Primitive::Date(local)));
    Bytes expected = HolderRecord(0);
    expected.insert(expected.end(), {13, 0x07, 0x00, 0xAA, 0x9D, 0x1F, 0x45, 0xDC, 0x88});
    EXPECT_EQ(body, expected);
}

// Nulls inside arrays come in runs: one, up to 255, then a 32-bit count.
TEST(WriterLayout, NullRunsInArrays) {
    const std::pair<std::size_t, Bytes> cases[] = {
        {1, {10}}, {2, {13, 2}}, {255, {13, 255}}, {256, {14, 0, 1, 0, 0}}, {300, {14, 44, 1, 0, 0}}};
    for (const auto& [count, run] : cases) {
        auto array = std::make_shared<ArrayObject>(ArrayObject{TypeInfo::Object(), std::vector<Value>(count)});
        array->items.push_back(std::string("end"));
        const Bytes all = Write(Holder(TypeInfo::Object(), array));
        // Root record, then the deferred array: 16 id len, the run, then the string.
        const Bytes tail(all.end() - static_cast<long>(run.size() + 10), all.end() - 10);
        EXPECT_EQ(tail, run) << count;
        auto back = Read(all);
        ASSERT_TRUE(back) << back.error();
        const auto& items = std::get<ArrayPtr>(back.value()->members[0].value)->items;
        EXPECT_EQ(items.size(), count + 1);
        EXPECT_TRUE(std::holds_alternative<std::monostate>(items[count - 1]));
    }
}

// The same object twice is written once; the run time's id counter still moves on the second look-up unless
// it is the object looked up just before, which leaves gaps that our files must reproduce.
TEST(WriterLayout, SharedObjectsAreReferencedWithTheFormattersIds) {
    auto shared = std::make_shared<ArrayObject>(ArrayObject{TypeInfo::Of(PrimitiveType::Int32), {}});
    auto other = std::make_shared<ArrayObject>(ArrayObject{TypeInfo::Of(PrimitiveType::Int32), {}});
    const TypeInfo ints = TypeInfo::ArrayOf(PrimitiveType::Int32);
    auto root = std::make_shared<ClassObject>(ClassObject{
        "Root", {}, false, {{"a", ints, shared}, {"b", ints, shared}, {"c", ints, other}, {"d", ints, shared}}});
    const Bytes all = Write(root);
    // Header, then the root record: tag, id, "Root", member count, four 1-letter names, kinds, primitive types.
    const std::size_t values = 17 + 1 + 4 + 5 + 4 + 4 * 2 + 4 + 4;
    const Bytes refs(all.begin() + values, all.begin() + values + 20);
    EXPECT_EQ(refs, (Bytes{9, 2, 0, 0, 0,     // a: new, id 2
                           9, 2, 0, 0, 0,     // b: the object looked up last, no step
                           9, 3, 0, 0, 0,     // c: new, id 3
                           9, 2, 0, 0, 0}));  // d: known, the counter steps over 4
    auto back = Read(all);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::get<ArrayPtr>(back.value()->members[0].value), std::get<ArrayPtr>(back.value()->members[3].value));
}

TEST(WriterLayout, LaterObjectsOfAClassReuseItsMetadata) {
    auto item = [](int v) {
        return std::make_shared<ClassObject>(
            ClassObject{"Item", "Lib", false, {{"v", TypeInfo::Of(PrimitiveType::Int32), Primitive::Int32(v)}}});
    };
    auto array = std::make_shared<ArrayObject>(ArrayObject{TypeInfo::Class("Item", "Lib"), {item(1), item(2)}});
    const Bytes all = Write(Holder(TypeInfo::Object(), array));
    // Root 1, array 2, library 3, items 4 and 5: the second item is a ClassWithId on the first one's metadata.
    const Bytes second(all.end() - 14, all.end() - 1);
    EXPECT_EQ(second, (Bytes{1, 5, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0}));
    const Bytes firstHeader = {5, 4, 0, 0, 0, 4, 'I', 't', 'e', 'm', 1, 0, 0, 0, 1, 'v', 0, 8, 3, 0, 0, 0};
    EXPECT_NE(std::search(all.begin(), all.end(), firstHeader.begin(), firstHeader.end()), all.end());
}

}  // namespace
}  // namespace rollworks::nrbf
