// The whole-game benchmark: its command line, and that the game it times is the one asked
// for: the saved balls all out and rolling on the finished build, and the plain physics world
// holding the same bodies.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/bench/GameBench.h"

namespace rollworks {
namespace {

// `rollworks bench KIND ARGS...`
Invocation Bench(const char* kind, std::vector<std::string> args) {
    args.insert(args.begin(), {"bench", kind});
    return ParseInvocation(args);
}

TEST(GameBenchCommandTest, ReadsBallsAndSeconds) {
    const Invocation plain = Bench("game", {});
    ASSERT_EQ(plain.error, "");
    EXPECT_EQ(plain.command, Invocation::Command::BenchGame);
    EXPECT_FALSE(plain.bench.balls) << "every standard count runs";
    EXPECT_EQ(plain.bench.seconds, 20);
    const Invocation both = Bench("game", {"--seconds", "2.5", "--balls", "100"});
    ASSERT_EQ(both.error, "");
    EXPECT_EQ(both.bench.balls, 100);
    EXPECT_EQ(both.bench.seconds, 2.5);
    const Invocation window = Bench("window", {});
    EXPECT_EQ(window.command, Invocation::Command::BenchWindow);
    EXPECT_EQ(window.bench.seconds, 10) << "the window bench's default";
    EXPECT_EQ(Bench("window", {"--seconds", "3"}).bench.seconds, 3);
}

TEST(GameBenchCommandTest, BadValuesAreOneLineErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--balls"}, "--balls needs a value"},
        {{"--balls", "0"}, "--balls needs a whole number above 0, not '0'"},
        {{"--seconds", "0"}, "--seconds needs a number of seconds above 0, not '0'"},
        {{"--seconds", "nan"}, "--seconds needs a number of seconds above 0, not 'nan'"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--steps", "3"}, "unknown option '--steps' (see --help)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bench("game", c.args).error, c.error);
        EXPECT_EQ(Bench("window", c.args).error, c.error);
    }
}

TEST(GameBenchCommandTest, TimesTheSavedBallsRollingOnTheFinishedBuild) {
    std::string error;
    const GameBenchResult r = RunGameBench(12, 1, error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(r.liveBalls, 12);
    EXPECT_EQ(r.rollingBalls, 12);
    EXPECT_GT(r.pieceCount, 1);
    EXPECT_EQ(r.piecesPlaced, r.pieceCount);
    EXPECT_EQ(r.frames, 60);
    EXPECT_NEAR(r.gameSeconds, 1, 0.02);
    // The twelve balls, and the lap-measuring one while it runs.
    EXPECT_GE(r.rawBodies, 12);
    EXPECT_LE(r.rawBodies, 13);
    EXPECT_GT(r.rawOthers, 0) << "the build's meshes and gates";
    EXPECT_GT(r.gameSpeed(), 0);
    EXPECT_GT(r.rawSpeed(), 0);
}

}  // namespace
}  // namespace rollworks
