// Tap to speed up: the tap countdown and the speed bar's filling, holding, draining and
// instant mode, with what onSpeedChanged tells the balls.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/input/ScreenTapManager.h"
#include "game/input/SpeedBarHandler.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SpeedBarTest : public LoopFixture {
protected:
    // Five taps fill the bar; one step takes 0.2 s; the countdown lasts 1 s; the bar drains
    // at 0.5 per second.
    void Build(bool instant = false) {
        Node& node = scene->CreateNode("speed");
        node.SetActive(false);
        panel = &node.AddComponent<Button>();
        taps = &node.AddComponent<ScreenTapManager>();
        taps->screenTapPanel = panel;
        taps->speedUpTimerMax = 1;
        taps->maxSpeedTapCount = 5;
        image = &node.CreateChild("bar").AddComponent<Image>();
        bar = &node.AddComponent<SpeedBarHandler>();
        bar->screenTapManager = taps;
        bar->speedBarImage = image;
        bar->instant = instant;
        bar->increaseDuration = 0.2f;
        bar->decreaseSpeed = 0.5f;
        bar->onSpeedChanged.AddListener([this](float speed) { speeds.push_back(speed); });
        taps->onTimerDone.AddListener([this] { ++timerDone; });
        node.SetActive(true);
        Frames(1);
    }
    void Tap() { panel->Click(); }
    float Fill() const { return bar->GetCurrentSpeedNormalized(); }

    Button* panel = nullptr;
    ScreenTapManager* taps = nullptr;
    SpeedBarHandler* bar = nullptr;
    Image* image = nullptr;
    std::vector<float> speeds;
    int timerDone = 0;
};

TEST_F(SpeedBarTest, FiveSpacedTapsFillTheBarAndASixthKeepsItFull) {
    Build();
    EXPECT_EQ(bar->maxTapCount, 5);
    EXPECT_EQ(Fill(), 0);
    for (int i = 1; i <= 6; ++i) {
        Tap();
        Frames(15);  // longer than a step, shorter than the countdown
        EXPECT_NEAR(Fill(), std::min(0.2f * i, 1.0f), 1e-5) << "tap " << i;
        EXPECT_FALSE(bar->increaseTask.IsRunning());
    }
    EXPECT_FLOAT_EQ(Fill(), 1);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    EXPECT_EQ(timerDone, 0);
}

TEST_F(SpeedBarTest, TapDuringAStepCutsTheRestOfThatStep) {
    Build();
    Tap();  // first part of the step at once, then one part per frame: a twelfth each
    EXPECT_EQ(speeds.size(), 1u);
    EXPECT_NEAR(speeds.back(), 0.2f / 12, 1e-5);
    Frames(3);
    Tap();
    Frames(15);
    EXPECT_NEAR(Fill(), 0.2f * 4 / 12 + 0.2f, 1e-5);
    // The steps themselves are silent; only the taps told the balls.
    EXPECT_EQ(speeds.size(), 2u);
}

TEST_F(SpeedBarTest, TapDuringDrainingRisesFromWhereTheBarStood) {
    Build();
    Tap();
    Tap();
    Frames(70);  // the countdown ends near 1 s, then the bar drains for a sixth of a second
    ASSERT_EQ(timerDone, 1);
    ASSERT_TRUE(bar->decreaseFill);
    const float drained = Fill();
    ASSERT_GT(drained, 0);
    ASSERT_LT(drained, 0.2f);

    Tap();
    EXPECT_FALSE(bar->decreaseFill);
    Frames(30);
    EXPECT_NEAR(Fill(), drained + 0.2f, 1e-4);
}

TEST_F(SpeedBarTest, DrainedBarStillReportsZeroEveryFrame) {
    Build();
    Tap();
    Frames(120);  // countdown over, and 0.2 drained in 0.4 s
    ASSERT_EQ(Fill(), 0);
    speeds.clear();
    Frames(10);
    EXPECT_EQ(speeds, std::vector<float>(10, 0.0f));
}

TEST_F(SpeedBarTest, InstantModeHoldsEmptyOrFull) {
    Build(true);
    Tap();
    EXPECT_EQ(Fill(), 1);
    Frames(30);
    Tap();
    Frames(100);
    EXPECT_EQ(Fill(), 0);
    EXPECT_EQ(speeds, (std::vector<float>{1, 1, 0}));
}

TEST_F(SpeedBarTest, EveryTapRestartsTheCountdown) {
    Build();
    int framesSinceLastTap = 0;
    for (int tap = 0; tap < 3; ++tap) {
        Tap();
        framesSinceLastTap = 0;
        for (int i = 0; i < 30; ++i, ++framesSinceLastTap) Frames(1);
    }
    EXPECT_EQ(timerDone, 0);
    while (timerDone == 0 && framesSinceLastTap < 200) {
        Frames(1);
        ++framesSinceLastTap;
    }
    // Done in the first frame that finds a full second gathered: 61 frames, or 62 when the
    // sixty sixtieths fall short of 1 in float.
    EXPECT_GE(framesSinceLastTap, 61);
    EXPECT_LE(framesSinceLastTap, 62);
    EXPECT_FALSE(taps->startTimer);
    EXPECT_EQ(taps->speedUpTimer, 0);
}

TEST_F(SpeedBarTest, StoppedTimeHoldsTheBarAndTheCountdown) {
    Build();
    Tap();
    Frames(5);
    const float fill = Fill();
    Time::SetTimeScale(0);
    Frames(200);
    EXPECT_EQ(Fill(), fill);
    EXPECT_EQ(timerDone, 0);
    Time::SetTimeScale(1);
    Frames(15);
    EXPECT_NEAR(Fill(), 0.2f, 1e-5);
}

TEST_F(SpeedBarTest, DisabledPartsStopHearingTaps) {
    Build();
    bar->SetEnabled(false);
    bar->SetEnabled(true);
    Tap();
    Frames(30);
    EXPECT_EQ(Fill(), 0);  // the bar subscribed once, at creation

    taps->SetEnabled(false);
    const int before = static_cast<int>(speeds.size());
    bool started = false;
    taps->onTimerStarted.AddListener([&] { started = true; });
    Tap();
    EXPECT_FALSE(started);
    taps->SetEnabled(true);
    Tap();
    EXPECT_TRUE(started);
    EXPECT_EQ(static_cast<int>(speeds.size()), before);
}

}  // namespace
}  // namespace rollworks::testing
