// The merge manager: which level the next merge takes (the scan from the last-appeared level
// down, in the order levels first arrived), the report around restores, the merge at once, and
// what goes into the save record.
#include <gtest/gtest.h>

#include <algorithm>

#include "ball_spawning/SpawnFixture.h"

namespace rollworks::testing {
namespace {

using enum BallType;

struct ScanCase {
    const char* name;
    BallCountMap restored;             // build 0's saved balls
    std::vector<BallType> arrivals;    // then created as bought or merged balls, in this order
    bool canMerge;                     // the report after the arrivals
    std::vector<BallType> afterMerge;  // live levels after one merge request, sorted
    bool canMergeAfter;
};

class ScanTest : public SpawnTest, public ::testing::WithParamInterface<ScanCase> {};

std::vector<BallType> Sorted(std::vector<BallType> levels) {
    std::sort(levels.begin(), levels.end());
    return levels;
}

TEST_P(ScanTest, TheMergeTakesTheOldestBallsOfTheLastAppearedLevelThatHasEnough) {
    const ScanCase& c = GetParam();
    Seed(0, c.restored);
    Begin();
    Wait(kInterval * 3 + 0.1f);
    ASSERT_TRUE(spawner->finishedSpawning);
    for (BallType level : c.arrivals) spawner->CreateBall(level, false, false);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), c.canMerge);

    merger->BTN_Merge();
    EXPECT_EQ(Sorted(LiveLevels()), c.afterMerge);
    EXPECT_EQ(reports.back(), c.canMergeAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, ScanTest,
    ::testing::Values(
        ScanCase{"ThreeOfTheFirstLevel", {}, {Lvl1, Lvl1, Lvl1}, true, {Lvl1, Lvl2}, false},
        ScanCase{"TheLastLevelHasTooFew", {}, {Lvl1, Lvl1, Lvl2, Lvl2, Lvl3}, true, {Lvl1, Lvl1, Lvl3, Lvl3}, true},
        ScanCase{"TheTopLevelNeverMerges", {}, {Lvl10, Lvl10}, false, {Lvl10, Lvl10}, false},
        // After a restore that skipped Lvl1 the map order is Lvl2, Lvl1: the scan
        // starts at Lvl1 and takes the two bought balls.
        ScanCase{
            "RestoredHigherLevelComesFirst", {{Lvl1, 0}, {Lvl2, 2}}, {Lvl1, Lvl1}, true, {Lvl2, Lvl2, Lvl2}, true}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

TEST_F(SpawnTest, EveryReportDuringARestoreIsFalseAndTheEndOfTheRestoreReportsAtOnce) {
    Seed(0, {{Lvl1, 2}});
    Begin();
    EXPECT_EQ(reports, std::vector<bool>{false});
    Wait(kInterval + 0.1f);
    EXPECT_EQ(reports, (std::vector<bool>{false, false}));
    Wait(kInterval);
    EXPECT_EQ(reports, (std::vector<bool>{false, false, true}));
}

TEST_F(SpawnTest, BoughtAndMergedBallsWriteTheBuildsCountsRestoredBallsWriteNothing) {
    Seed(0, {{Lvl1, 2}});
    Begin();
    // Any write by the second restored ball would overwrite this.
    *SaveAndLoadManager::LoadBallData(0, 0, 1, kBuilds) = {{Lvl1, 7}};
    Wait(kInterval * 2 + 0.1f);
    EXPECT_EQ(Saved(0), (BallCountMap{{Lvl1, 7}}));

    spawner->CreateBall(Lvl3, false, false);
    EXPECT_EQ(Saved(0), (BallCountMap{{Lvl1, 2}, {Lvl3, 1}}));
    merger->BTN_Merge();
    EXPECT_EQ(Saved(0), (BallCountMap{{Lvl1, 0}, {Lvl3, 1}, {Lvl2, 1}}));
    EXPECT_EQ(Saved(1), (BallCountMap{{Lvl1, 1}}));  // other builds keep theirs
}

}  // namespace
}  // namespace rollworks::testing
