// The hot-loop benchmark: its command line, and that the scene it times really plays: balls
// follow the path, pass the gates and come back from the floor to go round again.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/bench/HotLoop.h"

namespace rollworks {
namespace {

TEST(HotLoopCommandTest, ReadsBallsAndSteps) {
    const HotLoopParseResult plain = ParseHotLoopCommandLine({});
    ASSERT_EQ(plain.error, "");
    EXPECT_FALSE(plain.options.balls) << "every standard count runs";
    EXPECT_EQ(plain.options.steps, 3000);
    const HotLoopParseResult both = ParseHotLoopCommandLine({"--steps", "50", "--balls", "100"});
    ASSERT_EQ(both.error, "");
    EXPECT_EQ(both.options.balls, 100);
    EXPECT_EQ(both.options.steps, 50);
}

TEST(HotLoopCommandTest, BadValuesAreOneLineErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--balls"}, "--balls needs a whole number above 0"},
        {{"--balls", "0"}, "--balls needs a whole number above 0"},
        {{"--steps", "-5"}, "--steps needs a whole number above 0"},
        {{"--steps", "3k"}, "--steps needs a whole number above 0"},
        {{"--frames", "3"}, "unknown bench option '--frames'"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseHotLoopCommandLine(c.args).error, c.error);
}

TEST(HotLoopCommandTest, BallsLapThroughEveryGateAndComeBackFromTheFloor) {
    const HotLoopResult r = RunHotLoop(10, 1500);
    EXPECT_NEAR(r.pathLength, 60, 3);
    // 30 s at 6 units per second round a 60-unit path and a short fall: two laps and more each.
    EXPECT_GE(r.respawns, 20u);
    // Ten gates per lap; each ball's first and last lap in the timed window may be partial.
    EXPECT_GE(r.gateEntries, 10 * (r.respawns - 10));
    EXPECT_LE(r.gateEntries, 10 * (r.respawns + 10));
    EXPECT_GT(r.microsPerBallStep, 0);
}

}  // namespace
}  // namespace rollworks
