// The whole-game benchmark: its command line, and that the game it times is the one asked
// for: the saved balls all out and rolling on the finished build, and the plain physics world
// holding the same bodies.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/bench/GameBench.h"

namespace rollworks {
namespace {

TEST(GameBenchCommandTest, ReadsBallsAndSeconds) {
    const GameBenchParseResult plain = ParseGameBenchCommandLine({});
    ASSERT_EQ(plain.error, "");
    EXPECT_FALSE(plain.options.balls) << "every standard count runs";
    EXPECT_EQ(plain.options.seconds, 20);
    const GameBenchParseResult both = ParseGameBenchCommandLine({"--seconds", "2.5", "--balls", "100"});
    ASSERT_EQ(both.error, "");
    EXPECT_EQ(both.options.balls, 100);
    EXPECT_EQ(both.options.seconds, 2.5);
    EXPECT_EQ(ParseGameBenchCommandLine({}, 10).options.seconds, 10) << "the window bench's default";
    EXPECT_EQ(ParseGameBenchCommandLine({"--seconds", "3"}, 10).options.seconds, 3);
}

TEST(GameBenchCommandTest, BadValuesAreOneLineErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--balls"}, "--balls needs a whole number above 0"},
        {{"--balls", "0"}, "--balls needs a whole number above 0"},
        {{"--seconds", "0"}, "--seconds needs a number of seconds above 0"},
        {{"--seconds", "nan"}, "--seconds needs a number of seconds above 0"},
        {{"--seconds"}, "--seconds needs a number of seconds above 0"},
        {{"--steps", "3"}, "unknown bench option '--steps'"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseGameBenchCommandLine(c.args).error, c.error);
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
