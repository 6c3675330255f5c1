// The auto-play options: what they read into, and the one-line errors (exit code 2) for what
// cannot work.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace rollworks {
namespace {

// Checks how argument lists become Options or an error text, first by calling ParseCommandLine and
// then by running the executable through the shell. One table of bad lines serves both the parser
// and the process test, and the latter picks its rows by index. The exit codes tell two failures
// apart: 2 for a line that cannot be understood, 1 for a proper line whose report file cannot be
// opened.
TEST(AutoplayCommandLineTest, ReadsTheAutoplayOptions) {
    const ParseResult parsed =
        ParseCommandLine({"--headless", "--autoplay", "--seconds", "300", "--speed", "max", "--seed", "42",
                          "--data-dir", "/tmp/d", "--report", "run.svg", "--soak-report", "soak.txt"});
    ASSERT_EQ(parsed.error, "");
    const Options& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.seconds, 300.0);
    EXPECT_EQ(o.speed, Options::Speed::Max);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.report, "run.svg");
    EXPECT_EQ(o.soakReport, "soak.txt");

    EXPECT_EQ(ParseCommandLine({"--autoplay", "--speed", "1"}).options.speed, Options::Speed::RealTime);
    const Options defaults = ParseCommandLine({"--autoplay"}).options;
    EXPECT_FALSE(defaults.speed) << "the run picks: as fast as possible headless, real time in a window";
    EXPECT_FALSE(defaults.seed);
    EXPECT_FALSE(defaults.seconds) << "a window plays until it is closed";
    EXPECT_EQ(ParseCommandLine({"--headless", "--autoplay", "--frames", "10"}).error, "");
    EXPECT_EQ(ParseCommandLine({"--seed", "18446744073709551615"}).options.seed, 18446744073709551615ull);
}

// A command line without the program's name, and the whole message it must give, compared word for
// word.
struct BadLine {
    std::vector<std::string> args;
    std::string error;
};

// Rows 0, 6 and 12 are also run against the executable, so a row put in between changes which
// lines that test covers. Several values are ones the C library's number readers would let
// through: strtod accepts inf and stops quietly at the m of 5m, and strtoull turns -1 into a huge
// number. 18446744073709551616 is 2^64, one more than the largest seed, which the test above
// accepts.
const BadLine kBadLines[] = {
    {{"--headless", "--autoplay"}, "--headless --autoplay needs --seconds N (or --frames N) to know when to stop"},
    {{"--autoplay", "--seconds"}, "--seconds needs a value"},
    {{"--autoplay", "--seconds", "0"}, "--seconds needs a number of seconds above 0, not '0'"},
    {{"--autoplay", "--seconds", "-5"}, "--seconds needs a number of seconds above 0, not '-5'"},
    {{"--autoplay", "--seconds", "inf"}, "--seconds needs a number of seconds above 0, not 'inf'"},
    {{"--autoplay", "--seconds", "5m"}, "--seconds needs a number of seconds above 0, not '5m'"},
    {{"--autoplay", "--speed", "2"}, "--speed needs 'max' or '1', not '2'"},
    {{"--autoplay", "--speed", "MAX"}, "--speed needs 'max' or '1', not 'MAX'"},
    {{"--seed", "-1"}, "--seed needs a whole number of 0 or more, not '-1'"},
    {{"--seed", "x"}, "--seed needs a whole number of 0 or more, not 'x'"},
    {{"--seed", "18446744073709551616"}, "--seed needs a whole number of 0 or more, not '18446744073709551616'"},
    {{"--autoplay", "--report", ""}, "--report needs a file name"},
    {{"--headless", "--seconds", "10"}, "--seconds needs --autoplay"},
    {{"--speed", "max"}, "--speed needs --autoplay"},
    {{"--report", "a.svg"}, "--report needs --autoplay"},
    {{"--autoplay", "--soak-report", ""}, "--soak-report needs a file name"},
    {{"--soak-report", "soak.txt"}, "--soak-report needs --autoplay"},
    {{"--autoplay", "--sconds", "10"}, "unknown option '--sconds' (see --help)"},
};

TEST(AutoplayCommandLineTest, BadLinesAreOneLineErrors) {
    // The first argument labels a failure, so every row needs at least one.
    for (const BadLine& line : kBadLines) EXPECT_EQ(ParseCommandLine(line.args).error, line.error) << line.args[0];
}

// The executable itself answers a bad line with the message and exit code 2, before it
// opens a window or loads anything.
TEST(AutoplayCommandLineTest, TheGameExitsWithCodeTwoOnABadLine) {
    // One row of each sort: a missing stop condition, a bad value, and an option without the
    // --autoplay it needs.
    for (const BadLine& line : {kBadLines[0], kBadLines[6], kBadLines[12]}) {
        std::string command = ROLLWORKS_EXECUTABLE;
        // The quotes hand each argument to the shell as one word, so the rows run here must not
        // contain a single quote themselves.
        for (const std::string& arg : line.args) command += " '" + arg + "'";
        const int status = std::system((command + " 2>/dev/null").c_str());
        // std::system returns a wait status, not an exit code; WEXITSTATUS means something only
        // when the process ended by itself.
        ASSERT_TRUE(WIFEXITED(status)) << command;
        EXPECT_EQ(WEXITSTATUS(status), 2) << command;
    }
}

// A report that could never be written ends the run at its start, with the reason, before
// any play: the plot (written last) and the soak report (appended each minute) alike.
TEST(AutoplayCommandLineTest, AnUnwritableReportFailsAtTheStart) {
    // Nothing here creates this folder, so opening a file in it fails whatever the user's rights
    // are.
    const std::string missing = ::testing::TempDir() + "rollworks-no-such-folder/";
    const std::string out = ::testing::TempDir() + "rollworks-unwritable-report.out";
    for (const std::string option : {"--report", "--soak-report"}) {
        const std::string file = missing + "report.svg";
        // The line is otherwise complete, --seconds included, so it gets past the parser and fails
        // only on the report. Both output streams go to one file, where the message can be read
        // back.
        const std::string command = std::string("ROLLWORKS_ASSETS=" ROLLWORKS_SOURCE_DIR "/assets ") +
                                    ROLLWORKS_EXECUTABLE + " --headless --autoplay --seconds 5 --data-dir " +
                                    ::testing::TempDir() + " " + option + " " + file + " > " + out + " 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << command;
        // 1 and not 2: the options were understood, but the run could not start.
        EXPECT_EQ(WEXITSTATUS(status), 1) << option;
        // The shell's > empties the file on each run, so the second option is judged by its own
        // output alone.
        std::ifstream text(out);
        // The extra parentheses round the first iterator are needed: without them C++ would read
        // this line as the declaration of a function.
        const std::string printed((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
        EXPECT_NE(printed.find(file + ": No such file or directory"), std::string::npos) << printed;
        // The word belongs to what a run prints about its play, so finding it would mean that the
        // game had played before it noticed the bad path.
        EXPECT_EQ(printed.find("purchases"), std::string::npos) << option << " failed after playing:\n" << printed;
    }
    // Removed only after both runs, since each of them writes to it.
    std::remove(out.c_str());
}

}  // namespace
}  // namespace rollworks
