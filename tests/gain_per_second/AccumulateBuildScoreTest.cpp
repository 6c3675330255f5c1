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
    EXPECT_FALSE(totalPanel->activeSelf()) << "no total while no left build pays";
    EXPECT_FLOAT_EQ(wallet->GetScore(), 0);

    builds[1]->LoadActivePieces(1);  // build 1 will earn 50 with multipliers 1 and 1.5
    NextBuild();                     // build 0 earned 40 / 2 x 1
    EXPECT_EQ(SavedList(), (std::vector<float>{20}));
    EXPECT_EQ(accumulator->gpsInBuildsList, SaveAndLoadManager::LoadAccumulatedScoreList());
    EXPECT_FLOAT_EQ(wallet->GetScore(), 20);
    EXPECT_EQ(totalText->text, "Total: 20.00/S");
    EXPECT_TRUE(totalPanel->activeSelf());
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

// A build left before its estimate is complete keeps the income stored for it: left while its
// lap is still being timed, while its balls are still being restored, or before the estimate
// has moved to it from the build before.
TEST_F(GainTest, ABuildLeftBeforeItsEstimateIsCompleteKeepsItsStoredIncome) {
    struct Case {
        const char* what;
        std::vector<float> lapTimes;
        int from;  // the build left, after `stay` seconds there
        float stay;
        float restoreStep;  // seconds between restored balls
    };
    const Case cases[] = {
        {"a lap half timed", {0, 2, 2}, 0, 0.5f, 0},
        {"balls still being restored", {2, 2, 2}, 1, 0.3f, 1},
        {"the estimate not yet moved to it", {2, 2, 2}, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->Unload();
        builds.clear();
        SaveAndLoadManager::saveData = true;
        SaveAndLoadManager::SaveCurrentBuildIndex(0);
        SaveAndLoadManager::SaveAccumulatedScoreList(
            std::make_shared<std::vector<float>>(std::vector<float>{45.3f, 12, 7}));
        Begin(c.lapTimes);
        AddBalls();
        Wait(0.2f);
        if (c.from == 0) builds[0]->GetBuildPiece(0)->GetGainCollider()->onMeasurePathBallCrossed.Invoke(0);
        spawner->timeBetweenBallsSpawnAtTheBegining = c.restoreStep;
        if (c.from == 1) NextBuild();
        Wait(c.stay);
        NextBuild();
        EXPECT_EQ(SavedList(), (std::vector<float>{c.from == 0 ? 45.3f : 20.0f, 12, 7}));
        EXPECT_EQ(*SaveFolder::ReadBack()->accumulatedGPSInBuildsList, SavedList());
    }
}

// A lap timed once holds for the rest of the run: the build visited again shows its income at
// once, and leaving it at once stores it.
TEST_F(GainTest, ABuildTimedOnceIsEstimatedAtOnceWhenVisitedAgain) {
    Begin({0, 2, 2});
    AddBalls();
    Wait(0.2f);
    GainCollider& gate = *builds[0]->GetBuildPiece(0)->GetGainCollider();
    gate.onMeasurePathBallCrossed.Invoke(0);
    Wait(4);
    gate.onMeasurePathBallCrossed.Invoke(0);
    Frames(1);
    NextBuild();
    ASSERT_EQ(SavedList().size(), 1u);
    EXPECT_NEAR(SavedList()[0], 10, 1e-3);  // 40 / 4 x 1
    Wait(0.2f);
    PreviousBuild();
    AddBalls();
    Wait(0.2f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(spawner->measurePathBall) << "no second lap to time";
    EXPECT_EQ(gainText->text, "$10.00/S ");
    NextBuild();
    EXPECT_NEAR(SavedList()[0], 10, 1e-3);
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
