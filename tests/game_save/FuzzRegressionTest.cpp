// Inputs the fuzzer once found troublesome, and its seeds: each is refused cleanly or read, written and read
// again to the same content.
#include <gtest/gtest.h>

#include "game/core/SaveFileFormat.h"
#include "game/core/SaveJson.h"
#include "nrbf/Fixtures.h"
#include "nrbf/Reader.h"

namespace rollworks {
namespace {

TEST(FuzzRegression, EveryKeptInputIsRefusedOrRoundTrips) {
    const std::filesystem::path root(ROLLWORKS_SOURCE_DIR);
    int inputs = 0;
    for (const auto& folder : {root / "tests/nrbf/regressions", root / "fuzz/nrbf_reader/corpus"}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
            ++inputs;
            const auto bytes = testing::ReadBytes(entry.path());
            (void)nrbf::Read(bytes);
            auto save = DecodeSave(bytes);
            if (!save) {
                EXPECT_FALSE(save.error().empty()) << entry.path();
                continue;
            }
            auto again = DecodeSave(EncodeSave(save.value()));
            ASSERT_TRUE(again) << entry.path() << ": " << again.error();
            EXPECT_EQ(SaveToJson(again.value()), SaveToJson(save.value())) << entry.path();
        }
    }
    EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace rollworks
