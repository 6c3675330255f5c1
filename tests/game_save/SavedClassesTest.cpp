// Defaults of the saved classes and the helpers they rest on.
#include <gtest/gtest.h>

#include "game/balls/BallType.h"
#include "game/core/BallsInBuild.h"
#include "game/core/CollectionLayout.h"
#include "game/core/OrderedMap.h"

namespace rollworks {
namespace {

TEST(SavedClasses, ANewBuildHoldsOneLevelOneBall) {
    const BallsInBuild build;
    EXPECT_EQ(*build.ballTypesInBuildDictionary, (BallCountMap{{BallType::Lvl1, 1}}));
    // This compares the handles, not the contents: two new builds hold equal maps but must not
    // share one, or adding a ball to one would change the other.
    EXPECT_NE(build.ballTypesInBuildDictionary, BallsInBuild{}.ballTypesInBuildDictionary);
}

TEST(SavedClasses, BallTypeNamesAndValues) {
    for (int v = 0; v < kBallTypeCount; ++v) {
        const auto type = BallTypeFromValue(v);
        // An assertion rather than an expectation, because the value is dereferenced next.
        ASSERT_TRUE(type);
        // Values count from 0 and names from 1, so value 0 is "Lvl1".
        EXPECT_EQ(BallTypeName(*type), "Lvl" + std::to_string(v + 1));
        EXPECT_EQ(BallTypeFromName(BallTypeName(*type)), type);
    }
    EXPECT_FALSE(BallTypeFromValue(-1));
    EXPECT_FALSE(BallTypeFromValue(10));
    EXPECT_FALSE(BallTypeFromName("Lvl11"));
    // Names are matched with their case.
    EXPECT_FALSE(BallTypeFromName("lvl1"));
}

TEST(SavedClasses, MapsEnumerateInInsertionOrder) {
    OrderedMap<BallType, int> m;
    m[BallType::Lvl5] = 1;
    m.Insert(BallType::Lvl1, 2);
    m[BallType::Lvl9] = 3;
    EXPECT_FALSE(m.Insert(BallType::Lvl1, 7));
    // Before this the order is Lvl5, Lvl1, Lvl9, the refused insert having moved nothing. Adding
    // Lvl1 again after the erase puts it at the end instead of back in its old place.
    m.Erase(BallType::Lvl1);
    m[BallType::Lvl1] = 4;
    std::vector<BallType> order;
    for (const auto& [type, count] : m) order.push_back(type);
    EXPECT_EQ(order, (std::vector<BallType>{BallType::Lvl5, BallType::Lvl9, BallType::Lvl1}));
}

// The run time's growth rules, which decide the spare capacity and bucket count written to the file.
TEST(SavedClasses, CollectionGrowthMatchesTheRunTime) {
    // Capacity is 0 for an empty list, otherwise 4 doubled until the size fits: 5 needs 8, 9 needs
    // 16 and 100 needs 128.
    const std::pair<std::size_t, std::size_t> lists[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {9, 16}, {100, 128}};
    for (const auto& [size, capacity] : lists) EXPECT_EQ(ListCapacity(size), capacity) << size;
    // Counts 4, 8, 18, 38 and 90 are each one more than the bucket count before them, so they are
    // the first to force the next step; 3 entries still fit 3 buckets.
    const std::pair<std::size_t, std::int32_t> maps[] = {{0, 0},   {1, 3},   {3, 3},    {4, 7},     {8, 17},
                                                         {18, 37}, {38, 89}, {90, 197}, {200, 431}, {1000, 1931}};
    for (const auto& [count, buckets] : maps) EXPECT_EQ(MapHashSize(count), buckets) << count;
}

}  // namespace
}  // namespace rollworks
