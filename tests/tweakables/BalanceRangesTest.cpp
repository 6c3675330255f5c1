// Balance values the game cannot be played with are refused at load, naming the file and the field; the committed
// balance lies within the ranges.
#include <gtest/gtest.h>

#include "engine/core/DataAssetFile.h"
#include "game/economy/BalanceRanges.h"
#include "game/economy/TweakablesSO.h"

namespace rollworks::testing {
namespace {

TEST(BalanceRangesTest, AValueOutOfRangeIsRefusedWithItsFileAndField) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Each text is well formed and fits the type of its field, so it gets through the loader and
    // only the range check can refuse it: 2000000000 still fits a 32-bit int, and -1e38 a float.
    // Indices in the expected paths count from zero, so the empty object ahead of the second level
    // makes that one LevelInGame[1]. A min of 10 with a max of 5 is reported at max.
    for (const Case& c : {
             Case{R"({"levelTweaks": {"LevelInGame": [{"merge": {"startingPrice": 5, "increasingValue": -1e38}}]}})",
                  "levelTweaks.LevelInGame[0].merge.increasingValue"},
             Case{R"({"levelTweaks": {"LevelInGame": [{"addBalls": {"increasingValue": 0.5}}]}})",
                  "levelTweaks.LevelInGame[0].addBalls.increasingValue"},
             Case{R"({"levelTweaks": {"LevelInGame": [{}, {"addBalls": {"startingPrice": -1}}]}})",
                  "levelTweaks.LevelInGame[1].addBalls.startingPrice"},
             Case{R"({"levelTweaks": {"LevelInGame": [{"newBuild": {"min": 10, "max": 5}}]}})",
                  "levelTweaks.LevelInGame[0].newBuild.max"},
             Case{R"({"levelTweaks": {"LevelInGame": [{"setPieceBuilds": [{}, {"addBricks": {"min": 2000000000}}]}]}})",
                  "levelTweaks.LevelInGame[0].setPieceBuilds[1].addBricks.min"},
             Case{R"({"newBoxesPrices": {"NewBoxesPricing": [100, -100]}})", "newBoxesPrices.NewBoxesPricing[1]"},
             Case{R"({"ballTypesAndValueTweaks": {"TypesAndValuesArray": [{"ballType": "Lvl2", "value": -3}]}})",
                  "ballTypesAndValueTweaks.TypesAndValuesArray[0].value"},
         }) {
        SCOPED_TRACE(c.text);
        TweakablesSO asset;
        SceneFileError error;
        ASSERT_TRUE(DataAssetFile::LoadText(c.text, "data/balance.json", asset, error)) << error.ToString();
        // A value the file leaves out keeps a default that lies in range.
        EXPECT_FALSE(CheckBalanceRanges(asset, "data/balance.json", error));
        EXPECT_EQ(error.file, "data/balance.json");
        EXPECT_EQ(error.field, c.field);
    }
}

TEST(BalanceRangesTest, ListsBeyondAThousandEntriesAreRefused) {
    TweakablesSO asset;
    // One entry more than a thousand. The expected field is the list itself and not one of its
    // entries, so the refusal is for the length and not for a price.
    asset.newBoxesPrices = NewBoxesPrices(std::vector<int>(1001, 5));
    SceneFileError error;
    EXPECT_FALSE(CheckBalanceRanges(asset, "b.json", error));
    EXPECT_EQ(error.field, "newBoxesPrices.NewBoxesPricing");
}

TEST(BalanceRangesTest, TheCommittedBalanceIsWithinRange) {
    TweakablesSO asset;
    SceneFileError error;
    const std::string file = ROLLWORKS_SOURCE_DIR "/assets/data/tweakables.json";
    // Has to stop the test on failure: the defaults lie in range, so a record that was never
    // filled would pass the check below and say nothing about the committed file.
    ASSERT_TRUE(DataAssetFile::Load(file, asset, error)) << error.ToString();
    EXPECT_TRUE(CheckBalanceRanges(asset, file, error)) << error.ToString();
}

}  // namespace
}  // namespace rollworks::testing
