// The estimate of the current build: its formula and text, the lap timed by the measuring ball,
// a timing interrupted by a build change, the label of what the gates really pay, and the
// multiplier of a build visited again.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Collider.h"
#include "gain_per_second/GainFixture.h"

namespace rollworks::testing {
namespace {

TEST_F(GainTest, EstimateOfLiveBallsAndPlacedPiecesFollowsTheBarAndEveryChange) {
    Begin({4, 4, 4});
    builds[0]->LoadActivePieces(1);  // multipliers 1 and 1.5 placed
    AddBalls();                      // worth 10 and 30
    Wait(0.2f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(gainText->text, "$25.00/S ");
    EXPECT_FLOAT_EQ(gps->CalculateMinGps(), 25);
    EXPECT_FLOAT_EQ(gps->CalculateMaxGps(), 50);
    struct Case {
        float speed;
        float expected;
    };
    for (const Case& c : {Case{0, 25}, Case{0.5f, 37.5f}, Case{1, 50}, Case{3, 50}, Case{-1, 25}})
        EXPECT_FLOAT_EQ(gps->CalculateGps(c.speed), c.expected) << "speed " << c.speed;

    builds[0]->AddBuildPiece(false);  // multiplier 2 joins
    Frames(1);
    EXPECT_EQ(gainText->text, "$45.00/S ");
    spawner->DestroyBall(spawner->ballList.front().get());  // the ball worth 10 goes
    Frames(1);
    EXPECT_EQ(gainText->text, "$33.75/S ");
    gps->totalBallsValue = 2400;  // 1500 per second with the first two pieces
    gps->buildPiecesMultiplier = 2.5f;
    Frames(1);
    EXPECT_EQ(gainText->text, "$1.50 K/S ");
}

TEST_F(GainTest, BuildWithoutLapTimeIsTimedBetweenTwoPassesOfTheMeasuringBall) {
    Begin({0, 0, 0});
    AddBalls();
    Wait(0.2f);
    GainCollider& gate = *builds[0]->GetBuildPiece(0)->GetGainCollider();
    const Ref<Ball> measuring = spawner->measurePathBall;
    ASSERT_TRUE(measuring);
    EXPECT_FALSE(panel->activeSelf());

    gate.onMeasurePathBallCrossed.Invoke(0);
    EXPECT_TRUE(gps->startedFirstGainLap);
    Wait(3);
    EXPECT_EQ(gainText->text, "authored");  // no text while the lap is timed
    gate.onMeasurePathBallCrossed.Invoke(0);
    Frames(1);

    EXPECT_NEAR(gps->firstGainOneLapTime, 3, 1e-3);
    EXPECT_FALSE(gps->startedFirstGainLap);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(measuring);
    EXPECT_EQ(gate.onMeasurePathBallCrossed.ListenerCount(), 0u);
    EXPECT_EQ(gainText->text, "$13.33/S ");   // 40 / 3 with the first piece
    gate.onMeasurePathBallCrossed.Invoke(0);  // a stray pass no longer counts
    Wait(1);
    EXPECT_NEAR(gps->firstGainOneLapTime, 3, 1e-3);
}

// A lap being timed when the build changes is given up: the old measuring ball goes, the old
// gate is no longer heard and the new build's estimate is shown instead of a frozen text.
TEST_F(GainTest, BuildChangeDuringTimingAbandonsThatMeasurement) {
    Begin({0, 4, 0});
    Wait(0.2f);
    GainCollider& oldGate = *builds[0]->GetBuildPiece(0)->GetGainCollider();
    const Ref<Ball> oldBall = spawner->measurePathBall;
    oldGate.onMeasurePathBallCrossed.Invoke(0);
    ASSERT_TRUE(gps->startedFirstGainLap);

    NextBuild();
    AddBalls();
    Wait(0.2f);
    EXPECT_FALSE(gps->startedFirstGainLap);
    EXPECT_FALSE(oldBall);
    EXPECT_FALSE(spawner->measurePathBall);
    EXPECT_EQ(oldGate.onMeasurePathBallCrossed.ListenerCount(), 0u);
    EXPECT_EQ(gainText->text, "$10.00/S ");

    NextBuild();  // build 2 has no lap time either: it is timed anew with a ball of its own
    Wait(0.2f);
    GainCollider& gate = *builds[2]->GetBuildPiece(0)->GetGainCollider();
    EXPECT_TRUE(spawner->measurePathBall);
    gate.onMeasurePathBallCrossed.Invoke(0);
    Wait(2);
    gate.onMeasurePathBallCrossed.Invoke(0);
    EXPECT_NEAR(gps->firstGainOneLapTime, 2, 1e-3);
}

// Once a ball has paid, the label shows what the build's gates pay, over the last ten seconds
// of the visit, whatever the estimate says; on a build not timed yet it shows from the first
// second of payments on, and a build change starts the count anew.
TEST_F(GainTest, TheLabelShowsWhatTheGatesPayOnceABallHasPaid) {
    Begin({0, 4, 4});
    Wait(0.2f);
    const auto passes = [&](Build& build, int piece, float seconds, float every) {
        Ball* ball = spawner->ballList.front().get();
        Collider& body = *ball->node().GetComponent<SphereCollider>();
        GainCollider& gate = *build.GetBuildPiece(piece)->GetGainCollider();
        for (float t = 0; t < seconds - 1e-3f; t += every) {
            gate.OnTriggerEntry(body);
            Wait(every);
        }
    };
    EXPECT_FALSE(panel->activeSelf()) << "no lap timed, nothing paid";
    const float before = wallet->GetScore();
    passes(*builds[0], 0, 2, 0.5f);  // the ball of 10 at multiplier 1, twice a second
    EXPECT_FLOAT_EQ(wallet->GetScore() - before, 40);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(gainText->text, "$19.05/S ");  // 40 over the 2.1 s of the visit
    passes(*builds[0], 0, 10, 0.5f);
    EXPECT_EQ(gainText->text, "$20.00/S ");
    passes(*builds[0], 0, 10, 1);
    EXPECT_EQ(gainText->text, "$10.00/S ") << "the window moved on";

    NextBuild();
    Wait(0.2f);
    EXPECT_EQ(gainText->text, "$2.50/S ") << "the estimate until the new build pays";  // 10 / 4 x 1
    passes(*builds[1], 0, 11, 0.25f);
    const float shown = std::stof(gainText->text.substr(1));
    EXPECT_NEAR(shown, 40, 1) << gainText->text;  // a pass on the window's edge in or out
}

TEST_F(GainTest, BuildVisitedAgainCountsEachNewPieceOnce) {
    Begin({4, 4, 4});
    NextBuild();
    PreviousBuild();
    Wait(0.2f);
    builds[0]->AddBuildPiece(false);
    EXPECT_FLOAT_EQ(gps->buildPiecesMultiplier, 2.5f);
}

}  // namespace
}  // namespace rollworks::testing

namespace rollworks::testing {
namespace {

// Before a lap is timed there is no lap time: the estimate is 0, never an infinite income that
// the left-build payments would turn into money that is not a number.
TEST(GainWithoutLapTimeTest, EstimatesNothingUntilALapIsTimed) {
    GainPerSecond estimate;
    estimate.totalBallsValue = 10;
    estimate.buildPiecesMultiplier = 2;
    estimate.firstGainOneLapTime = 0;
    EXPECT_EQ(estimate.CalculateGps(0.5f), 0);
    EXPECT_EQ(estimate.CalculateMinGps(), 0);
    EXPECT_EQ(estimate.CalculateMaxGps(), 0);
    estimate.firstGainOneLapTime = 4;
    EXPECT_GT(estimate.CalculateMinGps(), 0);
}

}  // namespace
}  // namespace rollworks::testing
