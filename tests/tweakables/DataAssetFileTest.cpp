// Reading balance files: every error names the file and the field, and leaves the record as it
// was; the committed balance covers every set, build and ball level of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/DataAssetFile.h"
#include "game/economy/TweakablesSO.h"

namespace rollworks::testing {
namespace {

TEST(DataAssetFileTest, ErrorsNameTheFileAndTheFieldAndChangeNothing) {
    struct Case {
        const char* text;
        const char* field;
        const char* message;
    };
    // Syntax, shape, field names, enum names and number limits each fail in their own way.
    // 3000000000 is a valid JSON number but lies above 2147483647, the largest 32-bit int. The
    // last two cases expect an empty field, since the fault is in the document as a whole and no
    // path leads to it.
    for (const Case& c : {
             Case{R"({"newBoxesPrices": {"NewBoxesPricing": [5, "x"]}})", "newBoxesPrices.NewBoxesPricing[1]",
                  "expected an integer"},
             Case{R"({"levelTweaks": {"LevelInGame": [{"merg": {}}]}})", "levelTweaks.LevelInGame[0].merg",
                  "no such field"},
             Case{R"({"ballTypesAndValueTweaks": {"TypesAndValuesArray": [{"ballType": "Lvl11"}]}})",
                  "ballTypesAndValueTweaks.TypesAndValuesArray[0].ballType", "is not one of"},
             Case{R"({"levelTweaks": {"LevelInGame": [{"addBalls": {"startingPrice": 3000000000}}]}})",
                  "levelTweaks.LevelInGame[0].addBalls.startingPrice", "out of range"},
             Case{R"({"levelTweaks": {"LevelInGame": [{"newBuild": "Managers/Shop"}]}})",
                  "levelTweaks.LevelInGame[0].newBuild", "expected an object"},
             Case{"[1, 2]", "", "expected an object"},
             Case{"{\"levelTweaks\": \n{", "", "malformed JSON"},
         }) {
        SCOPED_TRACE(c.text);
        TweakablesSO asset;
        // A marker to find again after the failed load. In the first case the reader meets a valid
        // 5 before the bad "x", so storing entries as they are read would replace the 42.
        asset.newBoxesPrices = NewBoxesPrices({42});
        SceneFileError error;
        ASSERT_FALSE(DataAssetFile::LoadText(c.text, "data/balance.json", asset, error));
        EXPECT_EQ(error.file, "data/balance.json");
        EXPECT_EQ(error.field, c.field);
        // Looks for a part of the message only, so the wording around it may carry more detail.
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
        EXPECT_EQ(asset.newBoxesPrices.NewBoxesPricing(), std::vector<int>{42});
    }
}

TEST(DataAssetFileTest, MissingFileIsNamedAndLeftOutFieldsKeepTheirValues) {
    TweakablesSO asset;
    SceneFileError error;
    EXPECT_FALSE(DataAssetFile::Load("/nonexistent/balance.json", asset, error));
    EXPECT_EQ(error.ToString(), "/nonexistent/balance.json: no such file");
    // A folder whose name ends like a balance file: the path exists, so it needs another answer
    // than the missing file above. An existing folder left by an earlier run does no harm, as
    // create_directories accepts it.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "rollworks-balance-folder.json";
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(DataAssetFile::Load(folder.string(), asset, error));
    EXPECT_EQ(error.ToString(), folder.string() + ": is a folder, not a file");
    std::filesystem::remove(folder);

    asset.newBoxesPrices = NewBoxesPrices({42});
    // The text names levelTweaks only, so the load succeeds and the 42 in newBoxesPrices has to
    // survive it.
    ASSERT_TRUE(DataAssetFile::LoadText(R"({"levelTweaks": {"LevelInGame": []}})", "b.json", asset, error));
    EXPECT_EQ(asset.newBoxesPrices.NewBoxesPricing(), std::vector<int>{42});
}

// The game's content: three sets of four builds, and ten ball levels.
TEST(DataAssetFileTest, CommittedBalanceCoversEverySetBuildAndBallLevel) {
    constexpr std::size_t kSets = 3, kBuildsPerSet = 4;
    TweakablesSO asset;
    SceneFileError error;
    ASSERT_TRUE(DataAssetFile::Load(ROLLWORKS_SOURCE_DIR "/assets/data/tweakables.json", asset, error))
        << error.ToString();

    const auto& levels = asset.levelTweaks.LevelInGame();
    // The sizes are asserted, not just expected, because the loop below indexes both lists up to
    // kSets and would read past the end of a shorter one.
    ASSERT_EQ(levels.size(), kSets) << "one LevelDataSo per set";
    ASSERT_EQ(asset.newBoxesPrices.NewBoxesPricing().size(), kSets) << "one box price per set";
    // Equal bounds pass, so a range may be a single fixed number, zero included.
    const auto ranged = [](const MinWithMax& range) { return range.min >= 0 && range.min <= range.max; };
    const auto increasing = [](const StartAndIncrease& data) {
        return data.startingPrice >= 0 && data.increasingValue >= 1;
    };
    for (std::size_t s = 0; s < kSets; ++s) {
        SCOPED_TRACE("set " + std::to_string(s));
        ASSERT_EQ(levels[s].setPieceBuilds.size(), kBuildsPerSet) << "one BuildDataSo per build";
        for (const BuildDataSo& build : levels[s].setPieceBuilds) EXPECT_TRUE(ranged(build.addBricks));
        EXPECT_TRUE(ranged(levels[s].newBuild));
        EXPECT_TRUE(increasing(levels[s].addBalls));
        EXPECT_TRUE(increasing(levels[s].merge));
        EXPECT_GT(asset.newBoxesPrices.NewBoxesPricing()[s], 0);
    }
    for (int level = 0; level < kBallTypeCount; ++level) {
        const auto& table = asset.ballTypesAndValueTweaks.TypesAndValuesArray();
        // Searches by ball type and not by position, so the table may be in any order. With two
        // entries for one type, only the first is looked at.
        const auto entry = std::find_if(table.begin(), table.end(),
                                        [&](const TypeAndValue& e) { return static_cast<int>(e.ballType) == level; });
        // Must end the test when nothing is found, since the next line dereferences the iterator.
        ASSERT_NE(entry, table.end()) << "no value for " << BallTypeName(static_cast<BallType>(level));
        EXPECT_GT(entry->value, 0);
    }
}

}  // namespace
}  // namespace rollworks::testing
