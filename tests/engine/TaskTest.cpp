// Timed tasks: when they resume, and that they stop for good with their owner.
#include <gtest/gtest.h>

#include "engine/core/Check.h"
#include "engine/core/Scene.h"
#include "engine/core/Task.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

// The tests start small coroutines on an Owner, run the fixture's loop for a number of frames, and
// look at counters and flags which the coroutines write through references. Those variables belong
// to the test, so they must outlive the frames in which a task can resume. A default frame is a
// sixtieth of a second, which is how the frame counts are matched to the waits. Some tests stop,
// deactivate or destroy the owner in between and then run on, to show that nothing resumes late.
struct Owner : Behaviour {
    std::function<void()> onFrame;
    void OnFrame() override {
        // Tests that set no hook leave this empty, and calling an empty std::function throws.
        if (onFrame) onFrame();
    }
};

Task Mark(int& counter) {
    ++counter;
    co_await NextFrame();
    ++counter;
}

Task WaitScaled(float seconds, bool& done) {
    co_await Seconds(seconds);
    done = true;
}

Task WaitReal(float seconds, bool& done) {
    co_await RealSeconds(seconds);
    done = true;
}

Task WaitUntil(const bool& condition, bool& done) {
    // Both the parameter and the capture are references, so the task sees the test change the
    // variable after the wait has begun.
    co_await Until([&] { return condition; });
    done = true;
}

Task CountFrames(int& frames) {
    for (;;) {
        co_await NextFrame();
        ++frames;
    }
}

Task CountFixedSteps(int& steps) {
    for (;;) {
        co_await NextFixedStep();
        ++steps;
    }
}

class TaskTest : public LoopFixture {
protected:
    Owner& owner = scene->CreateNode("owner").AddComponent<Owner>();
};

TEST_F(TaskTest, BodyRunsSynchronouslyToItsFirstWaitThenResumesNextFrame) {
    Frames(1);
    int counter = 0;
    TaskHandle handle = owner.StartTask(Mark(counter));
    EXPECT_EQ(counter, 1);
    EXPECT_TRUE(handle.IsRunning());
    Frames(1);
    EXPECT_EQ(counter, 2);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TaskTest, AZeroSecondWaitStartedInAFrameHookResumesOnALaterFrame) {
    Frames(1);
    bool done = false;
    std::uint64_t startedIn = 0, doneIn = 0;
    owner.onFrame = [&] {
        // Zero stands for not started yet, so later calls of the hook do not start a second task.
        if (startedIn == 0) {
            startedIn = Time::FrameCount();
            owner.StartTask(WaitScaled(0, done));
        }
        if (done && doneIn == 0) doneIn = Time::FrameCount();
    };
    Frames(1);
    EXPECT_FALSE(done) << "the task phase of the starting frame must not resume it";
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_GT(Time::FrameCount(), startedIn);
}

TEST_F(TaskTest, ScaledWaitsStandStillAtTimeScaleZeroWhileRealWaitsGoOn) {
    Frames(1);
    bool scaledDone = false, realDone = false;
    owner.StartTask(WaitScaled(0.5f, scaledDone));
    owner.StartTask(WaitReal(0.5f, realDone));
    Time::SetTimeScale(0);
    // Sixty frames are one real second, twice the real wait, while the scaled clock does not move
    // at all.
    Frames(60);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(realDone);
    Time::SetTimeScale(1);
    // 29 frames make about 0.483 seconds of scaled time, just short of 0.5. Two more make about
    // 0.517, which leaves room for rounding at frame 30.
    Frames(29);
    EXPECT_FALSE(scaledDone);
    Frames(2);
    EXPECT_TRUE(scaledDone);
}

TEST_F(TaskTest, TaskOfADeactivatedOwnerNeverResumesAlsoAfterReactivation) {
    Frames(1);
    bool done = false;
    TaskHandle handle = owner.StartTask(WaitScaled(0.1f, done));
    owner.node().SetActive(false);
    // The task is gone as soon as the node is switched off, before another frame runs.
    EXPECT_FALSE(handle.IsRunning());
    owner.node().SetActive(true);
    // Half a second is well past the 0.1 second wait, so a task that had only been paused would
    // finish here.
    Frames(30);
    EXPECT_FALSE(done);
}

TEST_F(TaskTest, DisablingTheBehaviourAloneKeepsItsTasks) {
    Frames(1);
    bool done = false;
    owner.StartTask(WaitScaled(0.1f, done));
    // This switches off the component and leaves its node active; the node's state is what ends
    // tasks.
    owner.SetEnabled(false);
    Frames(10);
    EXPECT_TRUE(done);
}

TEST_F(TaskTest, DestroyedOwnerStopsItsTasksAtOnce) {
    Frames(1);
    int frames = 0;
    TaskHandle handle = owner.StartTask(CountFrames(frames));
    Frames(2);
    Destroy(owner.node());
    EXPECT_FALSE(handle.IsRunning());
    Frames(3);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(TaskScheduler::RunningCount(), 0u);
}

TEST_F(TaskTest, InactiveOwnerCannotStartATask) {
    owner.node().SetActive(false);
    int counter = 0;
    // The capture must exist before the call, since an uncaptured failure ends the program in
    // fatal mode.
    CheckCapture misuse;
    TaskHandle handle = owner.StartTask(Mark(counter));
    // A body normally runs up to its first wait inside StartTask, so 0 shows that the refusal
    // comes before any of it.
    EXPECT_EQ(counter, 0);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(misuse.failures(), 1);
}

TEST_F(TaskTest, UntilResumesOnTheFirstFrameItsConditionHolds) {
    Frames(1);
    bool condition = false, done = false;
    owner.StartTask(WaitUntil(condition, done));
    Frames(5);
    EXPECT_FALSE(done);
    condition = true;
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(TaskTest, StopEndsATaskAndAStoppedHandleIsHarmless) {
    Frames(1);
    int frames = 0;
    TaskHandle handle = owner.StartTask(CountFrames(frames));
    Frames(2);
    owner.StopTask(handle);
    // The handle now names a task that has ended, and stopping it again must do nothing.
    owner.StopTask(handle);
    Frames(2);
    EXPECT_EQ(frames, 2);
}

TEST_F(TaskTest, ATaskThatDeactivatesItsOwnNodeEndsWhenItNextWaits) {
    Frames(1);
    int after = 0;
    // What the coroutine needs comes in as parameters, which are kept in its own frame. Captures
    // would stay in the lambda object and could dangle once that is gone.
    auto body = [](Owner* self, int& after) -> Task {
        co_await NextFrame();
        self->node().SetActive(false);
        ++after;  // the rest of this step still runs
        co_await NextFrame();
        ++after;
    };
    owner.StartTask(body(&owner, after));
    Frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(TaskScheduler::RunningCount(), 0u);
}

TEST_F(TaskTest, FixedStepWaitsFollowEveryStepAndNoneRunsAtTimeScaleZero) {
    Frames(1);
    int steps = 0;
    owner.StartTask(CountFixedSteps(steps));
    Frames(60);  // one second at 50 steps per second
    // Sixty rounded frame times may add up to slightly more or less than a second, so one step
    // either way is allowed.
    EXPECT_NEAR(steps, 50, 1);
    const int before = steps;
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(steps, before);
}

TEST_F(TaskTest, ManyTimersWaitInDueOrder) {
    Frames(1);
    std::vector<int> order;
    auto body = [](float seconds, int id, std::vector<int>& order) -> Task {
        co_await Seconds(seconds);
        order.push_back(id);
    };
    // Started as 3, 1, 2 with waits of 0.3, 0.1 and 0.2 seconds, so start order and due order
    // differ.
    for (int id : {3, 1, 2}) owner.StartTask(body(0.1f * static_cast<float>(id), id, order));
    Frames(30);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace rollworks::testing
