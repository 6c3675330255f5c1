// The engine's misuse check: what it reports, when it ends the program, and that the engine's
// entry points both refuse a misuse and report it.
#include "engine/core/Check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Task.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

// CheckedSum keeps one RW_CHECK at one place in the code, and the first tests drive it with sums
// that hold or fail. In the mode the tests start in, a failure ends the process; under
// CheckMode::ReportOnce it returns false and prints a single report. The mode is shared by the
// whole program, so the test that changes it sets it back. The fixture tests then misuse engine
// entry points, each call inside a CheckCapture of its own, and read the state afterwards to see
// that nothing changed.
bool CheckedSum(int a, int b) {
    return RW_CHECK(a + b == 3);
}

TEST(CheckDeathTest, ABrokenCheckEndsATestProgramNamingFileLineAndCondition) {
    // The threadsafe style starts the test binary afresh for the dying child instead of going on
    // from a bare fork, so threads of the parent cannot upset it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(CheckedSum(1, 1), "CheckTest\\.cpp:[0-9]+: check failed: a \\+ b == 3");
}

TEST(CheckTest, AHeldCheckIsTrueAndSilent) {
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(CheckedSum(1, 2));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(CheckTest, InAReleaseBuildEachPlaceReportsOnceAndTheCallerGoesOn) {
    Check::SetMode(CheckMode::ReportOnce);
    ::testing::internal::CaptureStderr();
    const bool first = CheckedSum(1, 1);
    // 2 + 2 = 4 breaks the same check at the same place, so it returns false again but adds no
    // second report.
    const bool second = CheckedSum(2, 2);
    const std::string reports = ::testing::internal::GetCapturedStderr();
    Check::SetMode(CheckMode::Fatal);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_NE(reports.find("check failed: a + b == 3"), std::string::npos) << reports;
    // The search restarts one character past the first match, so npos here means the text occurs
    // once.
    EXPECT_EQ(reports.find("check failed", reports.find("check failed") + 1), std::string::npos) << reports;
}

struct Owner : Behaviour {};

class EntryPointMisuseTest : public LoopFixture {
protected:
    // Runs `misuse` and expects it reported once, naming `condition`.
    void ExpectReported(const std::function<void()>& misuse, const std::string& condition) {
        // A fresh capture per call makes the count of 1 belong to this misuse alone.
        CheckCapture capture;
        misuse();
        EXPECT_EQ(capture.failures(), 1) << condition;
        EXPECT_NE(capture.lastCondition().find(condition), std::string::npos) << capture.lastCondition();
    }
};

TEST_F(EntryPointMisuseTest, EachIsRefusedAndReported) {
    Scene other("other");
    Node& here = scene->CreateNode("here");
    Node& there = other.CreateNode("there");
    Node& child = here.CreateChild("child");
    Owner& owner = here.AddComponent<Owner>();
    FrameSystem system;
    loop.AddSystem(system);

    ExpectReported([&] { here.SetParent(&there); }, "parent->scene()");
    EXPECT_EQ(here.parent(), nullptr);
    ExpectReported([&] { here.SetParent(&child); }, "IsDescendantOf");
    ExpectReported([&] { here.SetParent(&here); }, "parent != this");
    EXPECT_EQ(here.parent(), nullptr);
    ExpectReported([&] { EXPECT_EQ(&scene->CreateNode("stray", &there).scene(), scene); }, "parent->scene()");
    EXPECT_EQ(there.childCount(), 0u);
    ExpectReported([&] { loop.AddSystem(system); }, "std::find");
    // One removal is enough because the second AddSystem was refused; it must happen before the
    // local system goes out of scope.
    loop.RemoveSystem(system);
    here.SetActive(false);
    ExpectReported([&] { EXPECT_FALSE(owner.StartTask([]() -> Task { co_return; }()).IsRunning()); },
                   "activeInHierarchy");
    // Last: the loading scene replaces the fixture's.
    ExpectReported(
        [&] {
            auto loading = std::make_unique<Scene>("loading");
            loading->BeginLoad();
            loop.SetScene(std::move(loading));
        },
        "loading()");
}

}  // namespace
}  // namespace rollworks::testing
