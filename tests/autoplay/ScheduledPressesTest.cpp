// Presses of named controls at chosen game times, and the auto-player told to stop once a
// node shows, on the small game: what a screenshot run relies on to reach a state.
#include <gtest/gtest.h>

#include "PlaySceneTest.h"
#include "app/ScheduledPresses.h"
#include "engine/core/Time.h"

namespace rollworks::testing {
namespace {

class ScheduledPressesTest : public PlaySceneTest {
protected:
    void Run(ScheduledPresses& presses, float seconds) {
        Input::SetSource(&presses.source());
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int frame = 0; frame < frames; ++frame) {
            presses.BeforeFrame(loop, 1.0f / 60.0f);
            loop.Step(1.0f / 60.0f);
        }
    }
};

TEST_F(ScheduledPressesTest, APressLandsAtItsTimeAndNotBefore) {
    Start();
    ScheduledPresses presses({{"AddBallButton", 1.5}});
    Run(presses, 1.4f);
    const float before = wallet->GetScore();
    EXPECT_EQ(before, 400) << "nothing is bought ahead of the press";
    Run(presses, 0.3f);
    EXPECT_LT(wallet->GetScore(), before) << "the press bought a ball";
    EXPECT_TRUE(presses.Missed().empty());
}

TEST_F(ScheduledPressesTest, APressThatNeverFindsItsControlIsReported) {
    Start();
    ScheduledPresses presses({{"AddBallButton", 0.5}, {"NoSuchButton", 1}, {"AddBallButton", 1.5}});
    Run(presses, 2);
    // The presses go in order: the one after the missing control waits behind it.
    EXPECT_EQ(presses.Missed(), (std::vector<std::string>{"NoSuchButton@1", "AddBallButton@1.5"}));
}

TEST_F(PlaySceneTest, AStoppedAutoPlayerLeavesTheGameAlone) {
    Start();
    AutoPlayer player(7, lines);
    player.StopOnceShown("AddBallButton");
    Play(player, 20);
    EXPECT_TRUE(player.stopped());
    EXPECT_EQ(wallet->GetScore(), 400) << "it bought nothing once the button showed";
    EXPECT_EQ(player.report().purchases(ProgressReport::Balls), 0);
}

}  // namespace
}  // namespace rollworks::testing
