// The frame loop's fixed steps, frame phases, input sampling and randomness.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

// Counts the fixed steps and keeps the Time::Delta() seen inside the latest one, which has to be
// the fixed delta and not the frame's.
struct StepCounter : Behaviour {
    int physicsSteps = 0;
    float deltaInStep = 0;
    void OnPhysicsStep() override {
        ++physicsSteps;
        deltaInStep = Time::Delta();
    }
};

class FrameLoopTest : public LoopFixture {};

TEST_F(FrameLoopTest, FixedStepsFollowScaledTime) {
    struct Case {
        float timeScale;
        int frames;
        float frameSeconds;
        int expectedSteps;
    };
    // The expected counts follow from a fixed step of 0.02 s: 60 frames of 1/60 s make 1 s and 50
    // steps, twice that at scale 2, and none at scale 0. Five frames of 0.1 s make 25, so one
    // frame may run several steps.
    for (const Case& c :
         {Case{1, 60, 1.0f / 60, 50}, Case{2, 60, 1.0f / 60, 100}, Case{0, 600, 1.0f / 60, 0}, Case{1, 5, 0.1f, 25}}) {
        Time::Reset();
        Node& node = scene->CreateNode("counter");
        auto& counter = node.AddComponent<StepCounter>();
        Frames(1, 0);  // runs the start hook
        Time::SetTimeScale(c.timeScale);
        Frames(c.frames, c.frameSeconds);
        // One step of tolerance, because summed float frame times can fall just short of a step
        // boundary.
        EXPECT_NEAR(counter.physicsSteps, c.expectedSteps, 1) << "scale " << c.timeScale;
        // At scale 0 no step ran, so deltaInStep still holds its initial 0.
        if (c.expectedSteps > 0) {
            EXPECT_FLOAT_EQ(counter.deltaInStep, Time::FixedDelta());
        }
        Destroy(node);
        Frames(1, 0);
    }
}

TEST_F(FrameLoopTest, ALongStallCountsAsAtMostAThirdOfASecond) {
    // Uncapped, 5 s would call for 250 fixed steps in a single frame. Only the game's delta is
    // cut, and RealDelta keeps the full stall.
    Frames(1, 5.0f);
    EXPECT_FLOAT_EQ(Time::Delta(), Time::kMaximumDelta);
    EXPECT_FLOAT_EQ(Time::RealDelta(), 5.0f);
}

TEST_F(FrameLoopTest, KeysAndPointerReportTheFrameTheyChangedIn) {
    input.PressKey(Key::Y);
    input.PointerDown({10, 20});
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Y));
    EXPECT_TRUE(Input::GetKey(Key::Y));
    EXPECT_TRUE(Input::PointerPressedThisFrame());
    EXPECT_TRUE(Input::PointerHeld());
    input.PointerMove({15, 30});
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Y));
    EXPECT_TRUE(Input::GetKey(Key::Y));
    EXPECT_FALSE(Input::PointerPressedThisFrame());
    // The movement since the previous frame's position: (15, 30) - (10, 20).
    EXPECT_EQ(Input::PointerDelta(), glm::vec2(5, 10));
    input.ReleaseKey(Key::Y);
    input.PointerUp({15, 30});
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::Y));
    EXPECT_FALSE(Input::GetKey(Key::Y));
    EXPECT_TRUE(Input::PointerReleasedThisFrame());
    EXPECT_FALSE(Input::PointerHeld());
    // A tap within one frame is both a press and a release.
    input.PointerDown({1, 1});
    input.PointerUp({1, 1});
    Frames(1);
    EXPECT_TRUE(Input::PointerPressedThisFrame());
    EXPECT_TRUE(Input::PointerReleasedThisFrame());
}

TEST(RandomTest, SeededRunsRepeatAndRangesHoldTheirBounds) {
    Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::Range(11, 17));
    Random::Seed(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(11, 17), first[static_cast<std::size_t>(i)]);
    // The integer range leaves out its upper bound, so 16 is the highest value to expect. With six
    // possible values, 10000 draws practically cannot miss either end.
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 10000; ++i) {
        const int v = Random::Range(11, 17);
        ASSERT_GE(v, 11);
        ASSERT_LT(v, 17);
        sawLow |= v == 11;
        sawHigh |= v == 16;
        const float f = Random::Range(-0.2f, 0.2f);
        ASSERT_GE(f, -0.2f);
        ASSERT_LE(f, 0.2f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // Equal bounds leave no value in a half-open range, and the call then returns the bound
    // itself.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
}  // namespace rollworks::testing
