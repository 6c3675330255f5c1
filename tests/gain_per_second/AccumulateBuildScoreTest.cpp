// The income of left builds: the stored list per build and its file, the payments once per
// second without the current build's own share, the total text, the growth of the list and the
// reset at a change of set.
#include <gtest/gtest.h>

#include <vector>

#include "gain_per_second/GainFixture.h"

namespace rollworks::testing {
namespace {

std::vector<float> SavedList() {
    return *SaveAndLoadManager::LoadAccumulatedScoreList();
}

TEST_F(GainTest, LeftBuildsAreStoredAndPaidEverySecondWithoutTheCurrentOne) {
    Begin({2, 2, 2});
    AddBalls();
    Wait(0.2f);
    EXPECT_EQ(totalText->text, "authored");  // the empty list's task ended at once
    EXPECT_FLOAT_EQ(wallet->GetScore(), 0);

    builds[1]->LoadActivePieces(1);  // build 1 will earn 50 with multipliers 1 and 1.5
    NextBuild();                     // build 0 earned 40 / 2 x 1
    EXPECT_EQ(SavedList(), (std::vector<float>{20}));
    EXPECT_EQ(accumulator->gpsInBuildsList, SaveAndLoadManager::LoadAccumulatedScoreList());
    EXPECT_FLOAT_EQ(wallet->GetScore(), 20);
    EXPECT_EQ(totalText->text, "Total: 20.00/S");
    Wait(1.05f);
    EXPECT_FLOAT_EQ(wallet->GetScore(), 40);

    AddBalls();
    Wait(0.2f);
    PreviousBuild();
    EXPECT_EQ(SavedList(), (std::vector<float>{20, 50}));
    EXPECT_FLOAT_EQ(wallet->GetScore(), 90);
    EXPECT_EQ(totalText->text, "Total: 70.00/S");
    Wait(1.05f);
    EXPECT_FLOAT_EQ(wallet->GetScore(), 140);
    EXPECT_EQ(*SaveFolder::ReadBack()->accumulatedGPSInBuildsList, (std::vector<float>{20, 50}));
}

TEST_F(GainTest, FullBarValueIsStoredWhenAskedFor) {
    Begin({2, 2, 2}, true);
    AddBalls();
    Wait(0.2f);
    NextBuild();
    EXPECT_EQ(SavedList(), (std::vector<float>{40}));
}

TEST_F(GainTest, StoredListOfAnEarlierRunPaysFromTheFirstAnnouncement) {
    SaveAndLoadManager::saveData = true;
    SaveAndLoadManager::SaveAccumulatedScoreList(std::make_shared<std::vector<float>>(std::vector<float>{20, 50}));
    Begin({2, 2, 2});
    EXPECT_FLOAT_EQ(wallet->GetScore(), 50);
    EXPECT_EQ(totalText->text, "Total: 70.00/S");
}

TEST_F(GainTest, IncomeSitsAtItsBuildIndexWhereverTheListEnds) {
    Begin({2, 2, 2});
    struct Case {
        float value;
        int index;
        std::vector<float> list;
    };
    const Case cases[] = {
        {7, 2, {0, 0, 7}},  // beyond the end: zeros up to the index
        {5, 0, {5, 0, 7}},  // replaced in place
        {9, 3, {5, 0, 7, 9}},
        {1, -1, {5, 0, 7, 9}},  // no build has a negative index
    };
    for (const Case& c : cases) {
        accumulator->AddToGPSList(c.value, c.index);
        EXPECT_EQ(SavedList(), c.list) << "index " << c.index;
    }
    EXPECT_EQ(*SaveFolder::ReadBack()->accumulatedGPSInBuildsList, (std::vector<float>{5, 0, 7, 9}));
}

TEST_F(GainTest, AnotherSetEmptiesTheStoredList) {
    Begin({2, 2, 2});
    accumulator->AddToGPSList(20, 0);
    setManager->onCurrentItemChanged.Invoke(0, 0, set);  // the same set keeps it
    EXPECT_EQ(SavedList(), (std::vector<float>{20}));
    setManager->onCurrentItemChanged.Invoke(1, 0.5f, nullptr);
    EXPECT_TRUE(SavedList().empty());
    EXPECT_FALSE(accumulator->accumulatedFirstLoad);
}

}  // namespace
}  // namespace rollworks::testing
