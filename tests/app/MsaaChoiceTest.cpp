// The multisampling choice: the command line over the environment over the renderer, software
// rasterisers drawn without, never more samples than the context offers.
#include "app/MsaaChoice.h"

#include <gtest/gtest.h>

namespace rollworks {
namespace {

constexpr const char* kSoftware = "llvmpipe (LLVM 15.0.6, 256 bits)";
constexpr const char* kHardware = "Mali-G78";

TEST(MsaaChoiceTest, RecognisesSoftwareRenderers) {
    EXPECT_TRUE(IsSoftwareRenderer(kSoftware));
    EXPECT_TRUE(IsSoftwareRenderer("softpipe"));
    EXPECT_FALSE(IsSoftwareRenderer(kHardware));
    EXPECT_FALSE(IsSoftwareRenderer(""));
}

// The whole text has to be a number, with no space or suffix around it. 0 and 1 both mean one
// sample; above that only powers of two up to 16 pass, and anything else gives no value rather
// than a nearby one.
TEST(MsaaChoiceTest, ParsesOnlySampleCountsAContextCanHave) {
    struct Case {
        const char* text;
        std::optional<int> samples;
    };
    const Case cases[] = {{"0", 1},
                          {"1", 1},
                          {"2", 2},
                          {"4", 4},
                          {"16", 16},
                          {"3", std::nullopt},
                          {"-4", std::nullopt},
                          {"32", std::nullopt},
                          {"", std::nullopt},
                          {"4x", std::nullopt},
                          {" 4", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(ParseMsaaSamples(c.text), c.samples) << "'" << c.text << "'";
}

TEST(MsaaChoiceTest, CommandLineThenEnvironmentThenRenderer) {
    struct Case {
        std::optional<int> requested;
        // Null stands for a variable that is not set.
        const char* environment;
        const char* renderer;
        int maxSamples;
        int samples;
        const char* reason;
    };
    // Without a request, hardware gets 4 samples and software 1. A request of 1 wins over 4 in the
    // environment. The limit comes last: 16 with a maximum of 4 gives 4 and says so in the reason,
    // while a maximum of 0 still gives 1. Unreadable text in the environment falls through to the
    // renderer's default and is quoted in the reason.
    const Case cases[] = {
        {std::nullopt, nullptr, kSoftware, 4, 1, "software renderer"},
        {std::nullopt, nullptr, kHardware, 8, 4, "hardware renderer"},
        {std::nullopt, "4", kSoftware, 4, 4, "asked for with ROLLWORKS_MSAA"},
        {std::nullopt, "0", kHardware, 8, 1, "asked for with ROLLWORKS_MSAA"},
        {1, "4", kHardware, 8, 1, "asked for with --msaa"},
        {16, nullptr, kSoftware, 4, 4, "asked for with --msaa, at most 4 here"},
        {std::nullopt, nullptr, kHardware, 0, 1, "hardware renderer, at most 1 here"},
        {std::nullopt, "lots", kSoftware, 4, 1, "software renderer, ROLLWORKS_MSAA='lots' ignored"},
    };
    for (const Case& c : cases) {
        const MsaaChoice choice = ChooseMsaa(c.requested, c.environment, c.renderer, c.maxSamples);
        EXPECT_EQ(choice.samples, c.samples) << c.reason;
        EXPECT_EQ(choice.reason, c.reason);
    }
}

}  // namespace
}  // namespace rollworks
