// The frame step: each call advances the game exactly one frame and hands that frame over
// (or not, when asked not to draw), never loops or waits; the drivers see every frame and end
// the run; the frame count, the screenshot and a drawing failure end it too, and Finish gives
// the run's exit code once.
#include "app/FrameStep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FrameDriver.h"
#include "app/FramePresenter.h"
#include "engine/core/Time.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

// Stands in for the render thread: records each packet handed over.
class RecordingPresenter : public FramePresenter {
public:
    long failAtSubmit = 0;  // this Submit fails (counting from 1)
    std::string screenshotError;

    bool Start(FrameDrawer&, std::string&) override { return true; }
    FramePacket& packet() override { return packet_; }
    bool Submit() override {
        ++submits;
        // The count is raised before this comparison, so the first call compares as 1 and the
        // default failAtSubmit of 0 never matches. A failing call returns before anything is
        // recorded.
        if (submits == failAtSubmit) {
            failed_ = true;
            return false;
        }
        // The step fills the same packet for every frame, so the number and path are copied out
        // here before the next frame overwrites them.
        frames.push_back(packet_.frame);
        screenshots.push_back(packet_.screenshotPath);
        shown_.frame = packet_.frame;
        // An error is shown only for a frame that carried a screenshot path; a plain frame clears
        // it.
        shown_.screenshotError = packet_.screenshotPath.empty() ? "" : screenshotError;
        return true;
    }
    void WaitUntilIdle() override { ++waits; }
    bool RunAndWait(const std::function<void()>& task) override {
        task();
        return true;
    }
    void Stop() override {}
    FrameShown lastShown() const override { return shown_; }
    bool failed() const override { return failed_; }
    std::string error() const override { return failed_ ? "the GPU went away" : ""; }

    long submits = 0, waits = 0;
    std::vector<long> frames;
    std::vector<std::string> screenshots;

private:
    FramePacket packet_;
    FrameShown shown_;
    bool failed_ = false;
};

// Plays along: records the game time each frame is given, ends the run after `endAfter`
// frames and reports `exitCode` at the end.
class CountingDriver : public FrameDriver {
public:
    long endAfter = 0;
    int exitCode = 0;

    InputSource& source() override { return input_; }
    void BeforeFrame(FrameLoop&, float delta) override { deltas.push_back(delta); }
    // Relies on BeforeFrame having already pushed this frame's delta. With endAfter 3 the sizes 1
    // and 2 go on and 3 returns false; an endAfter of 0 never ends the run.
    bool AfterFrame(FrameLoop&) override { return endAfter == 0 || static_cast<long>(deltas.size()) < endAfter; }
    int Finish() override {
        ++finishes;
        return exitCode;
    }

    std::vector<float> deltas;
    int finishes = 0;

private:
    ScriptedInput input_;
};

class FrameStepTest : public LoopFixture {};

TEST_F(FrameStepTest, EachCallStepsAndHandsOverOneFrameUntilADriverEndsTheRun) {
    RecordingPresenter presenter;
    CountingDriver driver;
    driver.endAfter = 3;
    driver.exitCode = 7;
    FrameStep step(loop, &presenter, {});
    step.AddDriver(driver);
    EXPECT_TRUE(step.Advance({0.02f}));
    EXPECT_TRUE(step.Advance({0.05f}));
    EXPECT_FALSE(step.Advance({0.01f})) << "the driver ended the run after its third frame";
    // A call after the end must step nothing: the frame count, the deltas and the packets checked
    // below all stay at three.
    EXPECT_FALSE(step.Advance({0.01f}));
    EXPECT_EQ(step.frames(), 3);
    EXPECT_EQ(driver.deltas, (std::vector<float>{0.02f, 0.05f, 0.01f})) << "the real time, frame by frame";
    EXPECT_EQ(presenter.frames, (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(step.Finish(), 7);
    // Asking again gives the same code without finishing the driver a second time, which is why
    // finishes stays at 1.
    EXPECT_EQ(step.Finish(), 7);
    EXPECT_EQ(driver.finishes, 1);
}

TEST_F(FrameStepTest, ARunThatGoesOnAfterItsDriverHandsThePointerBack) {
    CountingDriver driver;
    driver.endAfter = 2;
    driver.exitCode = 3;
    ScriptedInput player;
    FrameStep step(loop, nullptr, {});
    step.AddDriver(driver);
    // Without this the second Advance would return false, because the driver asks to end after two
    // frames.
    step.KeepRunningAfterDrivers(player);
    EXPECT_TRUE(step.Advance({}));
    EXPECT_TRUE(step.Advance({}));
    EXPECT_EQ(driver.finishes, 1) << "the driver's run ended: its summary now";
    // The press goes into the player's source only, and the driver's own source is never pressed.
    // The check after the next Advance can therefore pass only if the loop now reads the player's
    // input.
    player.PointerDown({10, 10});
    EXPECT_TRUE(step.Advance({}));
    EXPECT_TRUE(Input::PointerPressedThisFrame()) << "the player's finger has the pointer";
    EXPECT_EQ(driver.deltas.size(), 2u) << "the driver sees no frame after its end";
    // The driver's code is kept from the moment it ended, although the run went on for another
    // frame.
    EXPECT_EQ(step.Finish(), 3);
    EXPECT_EQ(driver.finishes, 1);
}

TEST_F(FrameStepTest, FixedFramesStepASixtiethWhateverTheRealTime) {
    CountingDriver driver;
    FrameStepSettings settings;
    settings.fixedFrames = true;
    settings.frames = 2;
    FrameStep step(loop, nullptr, settings);
    step.AddDriver(driver);
    // Only the frame count of 2 ends this loop. The half second passed in must not reach the
    // driver, which sees 1/60 both times.
    while (step.Advance({0.5f})) {
    }
    EXPECT_EQ(driver.deltas, (std::vector<float>{1.0f / 60.0f, 1.0f / 60.0f}));
    EXPECT_EQ(step.Finish(), 0);
}

TEST_F(FrameStepTest, AFrameNotToBeDrawnIsSteppedButNeverHandedOver) {
    RecordingPresenter presenter;
    FrameStep step(loop, &presenter, {});
    // The last value says whether to draw; false still advances the game but submits no packet.
    EXPECT_TRUE(step.Advance({1.0f / 60.0f, {540, 960}, false}));
    EXPECT_TRUE(step.Advance({1.0f / 60.0f, {540, 960}, false}));
    EXPECT_TRUE(step.Advance({1.0f / 60.0f, {540, 960}, true}));
    EXPECT_EQ(step.frames(), 3);
    // The drawn frame is the third step, yet its packet is numbered 1: packets count the frames
    // built for drawing, while frames() counts every step.
    EXPECT_EQ(presenter.frames, (std::vector<long>{1})) << "only the drawn frame was built";
    // Three steps of 1/60 s make 0.05 s, so the two undrawn frames moved the game clock as well.
    EXPECT_NEAR(Time::Now(), 3.0 / 60.0, 1e-6);
}

TEST_F(FrameStepTest, TheFrameCountEndsTheRunAndZeroStepsNothing) {
    for (const long frames : {0L, 1L, 4L}) {
        FrameStepSettings settings;
        settings.frames = frames;
        FrameStep step(loop, nullptr, settings);
        long calls = 0;
        while (step.Advance({})) ++calls;
        EXPECT_EQ(step.frames(), frames);
        // With 4 frames, three calls return true and the fourth steps the last frame but returns
        // false, so calls is 3. With 0 the first call already returns false, and max keeps the
        // expected value from becoming -1.
        EXPECT_EQ(calls, std::max(0L, frames - 1)) << "the last frame's call says the run is over";
    }
}

TEST_F(FrameStepTest, AnEndAskedForStopsTheRunBeforeTheNextFrame) {
    CountingDriver driver;
    FrameStep step(loop, nullptr, {});
    step.AddDriver(driver);
    EXPECT_TRUE(step.Advance({}));
    step.RequestEnd();
    // The request is noticed at the start of this call, which returns false without stepping, so
    // the count stays at 1.
    EXPECT_FALSE(step.Advance({}));
    EXPECT_EQ(step.frames(), 1);
    EXPECT_EQ(step.Finish(), 0);
    EXPECT_EQ(driver.finishes, 1);
}

TEST_F(FrameStepTest, TheScreenshotIsOfTheFrameAtItsTimeAndEndsTheRun) {
    RecordingPresenter presenter;
    FrameStepSettings settings;
    settings.fixedFrames = true;
    settings.screenshot = "shot.png";
    // Fixed frames end at 1/60, 2/60 and 3/60 s, about 0.017, 0.033 and 0.05, so the third is the
    // first to reach this time.
    settings.screenshotAt = 0.05;  // the third frame's time
    FrameStep step(loop, &presenter, settings);
    while (step.Advance({})) {
    }
    EXPECT_EQ(presenter.screenshots, (std::vector<std::string>{"", "", "shot.png"}));
    EXPECT_GE(presenter.waits, 1) << "the picture is saved before the run ends";
    EXPECT_EQ(step.Finish(), 0);

    RecordingPresenter failing;
    failing.screenshotError = "cannot save shot.png: disk full";
    FrameStepSettings at0;
    // With no time set the very first frame is the one pictured, so a single Advance takes the
    // shot and ends the run. The save error then turns the exit code into 1.
    at0.screenshot = "shot.png";
    FrameStep again(loop, &failing, at0);
    EXPECT_FALSE(again.Advance({}));
    EXPECT_EQ(again.Finish(), 1);
}

TEST_F(FrameStepTest, ADrawingFailureEndsTheRunWithCodeOne) {
    RecordingPresenter presenter;
    presenter.failAtSubmit = 2;
    CountingDriver driver;
    FrameStep step(loop, &presenter, {});
    step.AddDriver(driver);
    EXPECT_TRUE(step.Advance({}));
    EXPECT_FALSE(step.Advance({}));
    EXPECT_FALSE(step.running());
    // The driver's own exit code is 0 here, so the 1 comes from the failed Submit.
    EXPECT_EQ(step.Finish(), 1);
    EXPECT_EQ(driver.finishes, 1) << "the drivers still end: the auto-player's summary is printed";
}

}  // namespace
}  // namespace rollworks::testing
