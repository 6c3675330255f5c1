// Malformed and hostile streams: each is refused with a reason, without a large allocation, and every prefix
// and random corruption of a real save is handled without a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "Fixtures.h"
#include "StreamBuilder.h"
#include "nrbf/Reader.h"
#include "support/AllocationCounter.h"

namespace rollworks::nrbf {
namespace {

using testing::StreamBuilder;

// The reader may hold memory in proportion to its input, never in proportion to a count the input claims.
std::size_t AllocationBound(std::size_t inputSize) {
    // The floor of 1 MiB leaves room for ordinary small buffers when the stream is tiny; the
    // factor of 16 takes over above 65,536 bytes of input. A stream of 900,000 bytes, for
    // instance, may cause a single allocation of just under 14,400,000 bytes.
    return std::max<std::size_t>(1u << 20, 16 * inputSize);
}

// One row of the table below. The test writes a header naming root id 1, then the body, then the
// end record, so a body supplies the root object itself unless its absence is the point.
struct HostileCase {
    const char* name;
    std::function<void(StreamBuilder&)> body;  // everything after the header
    const char* reason;                        // part of the expected reason
};

// Each array has length 1 and its only item is the next record, so the arrays open inside one
// another; the final null fills the innermost. Ids start at 2 because the holder around them has
// id 1. Depth 2 gives array 2, array 3, null.
void NestedArrays(StreamBuilder& s, int depth) {
    for (int i = 1; i <= depth; ++i) s.U8(16).I32(i + 1).I32(1);
    s.U8(10);
}

// A body that starts with ObjectHolder(1) leaves one member value open, and the record after it
// lands in that slot. Keep each stream valid up to its one defect, or the reader may stop earlier
// with a different reason.
const HostileCase kCases[] = {
    {"primitive array count 2^31-1", [](StreamBuilder& s) { s.ObjectHolder(1).U8(15).I32(2).I32(0x7FFFFFFF).U8(8); },
     "exceeds the input"},
    {"2^31-1 nulls from five bytes",
     [](StreamBuilder& s) { s.ObjectHolder(1).U8(16).I32(2).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF); },
     "exceeds the limit"},
    {"negative array length", [](StreamBuilder& s) { s.ObjectHolder(1).U8(16).I32(2).I32(-1); },
     "negative array length"},
    {"member count 2^31-1", [](StreamBuilder& s) { s.U8(4).I32(1).Lps("C").I32(0x7FFFFFFF); }, "member count"},
    {"string length beyond the file",
     [](StreamBuilder& s) {
         // Seven bits per byte, lowest first: four times 0x7F and then 7 shifted by 28 make
         // 2^31-1, while only a handful of bytes follow.
         s.ObjectHolder(1).U8(6).I32(2).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).Lps("abc");
     },
     "exceeds the"},
    {"string length prefix of six bytes",
     [](StreamBuilder& s) {
         // Five bytes already cover a 32-bit length, and here the fifth still has its continuation
         // bit set.
         s.ObjectHolder(1).U8(6).I32(2).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
     },
     "length prefix"},
    {"array that contains itself",
     [](StreamBuilder& s) { s.ObjectHolder(1).U8(9).I32(2).U8(16).I32(2).I32(1).U8(9).I32(2); }, "contains itself"},
    {"two objects in a cycle",
     [](StreamBuilder& s) { s.ObjectHolder(1).U8(9).I32(2).U8(1).I32(2).I32(1).U8(9).I32(1); }, "contains itself"},
    {"records nested 100000 deep",
     [](StreamBuilder& s) {
         s.ObjectHolder(1);
         NestedArrays(s, 100000);
     },
     "nested deeper"},
    {"references chained 100000 long",
     [](StreamBuilder& s) {
         // Here the records lie side by side and depth arises only through references: array 2
         // points to 3, and so on up to 100002. That last one is empty and defined, so no
         // reference is left dangling and the length of the chain is the sole defect.
         s.ObjectHolder(1).U8(9).I32(2);
         for (int i = 2; i < 100002; ++i) s.U8(16).I32(i).I32(1).U8(9).I32(i + 1);
         s.U8(16).I32(100002).I32(0);
     },
     "nested deeper"},
    {"reference to an undefined id", [](StreamBuilder& s) { s.ObjectHolder(1).U8(9).I32(99); },
     "undefined object id 99"},
    {"reference to id 0", [](StreamBuilder& s) { s.ObjectHolder(1).U8(9).I32(0); }, "reference to id 0"},
    {"reference to a value type's negative id", [](StreamBuilder& s) { s.ObjectHolder(1).U8(9).I32(-3); },
     "reference to id -3"},
    {"object id defined twice", [](StreamBuilder& s) { s.ObjectHolder(1).U8(6).I32(1).Lps("x"); }, "defined twice"},
    {"metadata of a later record",
     [](StreamBuilder& s) { s.ObjectHolder(1).U8(1).I32(2).I32(3).U8(10).U8(4).I32(3).Lps("C").I32(0); },
     "unknown metadata id 3"},
    {"library used before it is defined", [](StreamBuilder& s) { s.U8(5).I32(1).Lps("C").I32(0).I32(2); },
     "used before it is defined"},
    {"remoting record type", [](StreamBuilder& s) { s.U8(21); }, "unexpected record type 21"},
    {"invalid record type", [](StreamBuilder& s) { s.U8(99); }, "unexpected record type 99"},
    {"second header", [](StreamBuilder& s) { s.Header(); }, "unexpected record type 0"},
    {"message end inside a class", [](StreamBuilder& s) { s.ObjectHolder(1).U8(11); }, "unexpected record type 11"},
    {"a run of nulls as a member", [](StreamBuilder& s) { s.ObjectHolder(1).U8(13).U8(2); }, "outside an array"},
    {"a run of nulls past the array's end",
     [](StreamBuilder& s) { s.ObjectHolder(1).U8(16).I32(2).I32(3).U8(13).U8(4); }, "overruns the array"},
    {"primitive type 4", [](StreamBuilder& s) { s.U8(4).I32(1).Lps("C").I32(1).Lps("m").U8(0).U8(4); },
     "primitive type 4"},
    {"primitive type 18", [](StreamBuilder& s) { s.ObjectHolder(1).U8(8).U8(18); }, "primitive type 18"},
    {"member kind 8", [](StreamBuilder& s) { s.U8(4).I32(1).Lps("C").I32(1).Lps("m").U8(8); }, "member kind 8"},
    {"invalid UTF-8 text",
     [](StreamBuilder& s) {
         // The length is 2; 0xC3 opens a two-byte sequence, but 0x28 is no continuation byte.
         s.ObjectHolder(1).U8(6).I32(2).Raw({2, 0xC3, 0x28});
     },
     "UTF-8"},
    {"date-time past year 9999",
     [](StreamBuilder& s) {
         // Little-endian 0x3FFFFFFFFFFFFFFF: the two kind bits at the top are zero and all 62 tick
         // bits are set, which is beyond the last tick of year 9999.
         s.U8(4).I32(1).Lps("C").I32(1).Lps("t").U8(0).U8(13).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F});
     },
     "ticks out of range"},
    {"multi-dimensional array", [](StreamBuilder& s) { s.ObjectHolder(1).U8(7).I32(2).U8(2).I32(2).I32(1).I32(1); },
     "not supported"},
    {"a string where an array is declared",
     [](StreamBuilder& s) { s.U8(4).I32(1).Lps("C").I32(1).Lps("a").U8(7).U8(8).U8(6).I32(2).Lps("x"); },
     "declared kind"},
    {"class records without types", [](StreamBuilder& s) { s.U8(2).I32(1).Lps("C").I32(0); }, "not supported"},
    {"a root id that names nothing", [](StreamBuilder& s) { s.U8(6).I32(5).Lps("x"); }, "names no object"},
};

TEST(HostileInput, EachIsRefusedWithAReasonAndNoLargeAllocation) {
    for (const HostileCase& c : kCases) {
        StreamBuilder s;
        s.Header();
        c.body(s);
        s.End();
        // Reset after the stream is built, so the builder's own growing buffer is not counted
        // against the reader.
        testing::ResetLargestAllocation();
        auto result = Read(s.bytes);
        // Taken before the checks below, whose searches and messages may allocate too.
        const std::size_t largest = testing::LargestAllocation();
        // This must be an ASSERT: the lines below ask for the error, which a successful result
        // does not have.
        ASSERT_FALSE(result) << c.name;
        EXPECT_NE(result.error().find(c.reason), std::string::npos) << c.name << ": " << result.error();
        EXPECT_EQ(result.error().find('\n'), std::string::npos) << c.name;
        EXPECT_LT(largest, AllocationBound(s.bytes.size())) << c.name;
    }
}

TEST(HostileInput, MissingEndTrailingBytesBadVersionAndOversizeInput) {
    // The control: a 29-byte stream that reads, so the refusals of its variants below come from
    // what each one changes.
    StreamBuilder good;
    good.Header().U8(4).I32(1).Lps("C").I32(0).End();
    ASSERT_TRUE(Read(good.bytes));

    StreamBuilder trailing = good;
    trailing.U8(0);
    EXPECT_NE(Read(trailing.bytes).error().find("after the end"), std::string::npos);

    // The header is spelled out to carry major version 2. No root object follows, so the version
    // has to be reported ahead of the missing root.
    StreamBuilder version;
    version.U8(0).I32(1).I32(-1).I32(2).I32(0).End();
    EXPECT_NE(Read(version.bytes).error().find("version 2.0"), std::string::npos);

    ReadLimits tight;
    // One byte below the size of a stream that was just accepted, which pins the exact edge of the
    // limit.
    tight.maxInputBytes = good.bytes.size() - 1;
    EXPECT_NE(Read(good.bytes, tight).error().find("exceeds the limit"), std::string::npos);
}

// The smaller sample with every record kind of a save: null runs, metadata reuse, enum structs, class arrays.
TEST(HostileInput, EveryPrefixOfASaveIsRefused) {
    const std::vector<std::uint8_t> save = testing::Fixture("legacy_library.data");
    // Starts at the empty input and stops one byte short of the whole file, which is itself
    // readable.
    for (std::size_t n = 0; n < save.size(); ++n) {
        auto result = Read(std::span(save.data(), n));
        ASSERT_FALSE(result) << n;
        ASSERT_FALSE(result.error().empty()) << n;
    }
}

TEST(HostileInput, RandomByteFlipsNeverCrash) {
    const std::vector<std::uint8_t> save = testing::Fixture("rich.data");
    // A fixed seed repeats the same corruptions on every run with the same standard library, so
    // the round number printed on failure is enough to find the input again.
    std::mt19937 random(20261223);
    std::uniform_int_distribution<std::size_t> position(0, save.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255), flips(1, 4);
    int refused = 0;
    for (int round = 0; round < 1000; ++round) {
        std::vector<std::uint8_t> bytes = save;
        // Positions can repeat and a drawn byte can equal the old one, so a round may change fewer
        // bytes than drawn, or none. That is why success is also accepted below.
        for (int i = flips(random); i > 0; --i) bytes[position(random)] = static_cast<std::uint8_t>(byte(random));
        testing::ResetLargestAllocation();
        auto result = Read(bytes);
        EXPECT_LT(testing::LargestAllocation(), AllocationBound(bytes.size())) << round;
        if (!result) {
            ++refused;
            EXPECT_FALSE(result.error().empty());
        }
    }
    // Most corruptions hit structure; some only change a value and still read.
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace rollworks::nrbf
