// The hot-loop benchmark: its command line, and that the scene it times really plays: balls
// follow the path, pass the gates and come back from the floor to go round again.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/bench/HotLoop.h"

namespace rollworks {
namespace {

// `rollworks bench hotloop ARGS...`
Invocation HotLoop(std::vector<std::string> args) {
    args.insert(args.begin(), {"bench", "hotloop"});
    return ParseInvocation(args);
}

TEST(HotLoopCommandTest, ReadsBallsAndSteps) {
    const Invocation plain = HotLoop({});
    ASSERT_EQ(plain.error, "");
    EXPECT_EQ(plain.command, Invocation::Command::BenchHotLoop);
    EXPECT_FALSE(plain.hotLoop.balls) << "every standard count runs";
    EXPECT_EQ(plain.hotLoop.steps, 3000);
    const Invocation both = HotLoop({"--steps", "50", "--balls", "100"});
    ASSERT_EQ(both.error, "");
    EXPECT_EQ(both.hotLoop.balls, 100);
    EXPECT_EQ(both.hotLoop.steps, 50);
}

TEST(HotLoopCommandTest, BadValuesAreOneLineErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--balls"}, "--balls needs a value"},
        {{"--balls", "0"}, "--balls needs a whole number above 0, not '0'"},
        {{"--steps", "-5"}, "--steps needs a whole number above 0, not '-5'"},
        {{"--steps", "3k"}, "--steps needs a whole number above 0, not '3k'"},
        {{"--frames", "3"}, "unknown option '--frames' (see --help)"},
    };
    for (const Case& c : cases) EXPECT_EQ(HotLoop(c.args).error, c.error);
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
