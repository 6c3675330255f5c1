// The command line: the options, their values and the one-line errors (exit code 2).
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace rollworks {
namespace {

// Feeds argument lists and page queries to the parsers and compares the options, the chosen
// command and the exact error text. ParseCommandLine reads the game's options, ParseInvocation
// also reads subcommands and their help, and QueryPairs splits a page address into the pairs that
// ParseQuery turns into the same options. Problems come back as text in the result, where an empty
// error means success, so the tests look at the error before they rely on the options. Query keys
// that are not accepted go to a separate list and do not fail the parse.
TEST(CommandLineTest, ReadsTheOptions) {
    const ParseResult parsed = ParseCommandLine(
        {"--scene", "showcase", "--screenshot", "out.png", "--at", "2.5", "--frames", "10", "--data-dir", "/tmp/x"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.scene, "showcase");
    EXPECT_EQ(parsed.options.screenshot, "out.png");
    EXPECT_DOUBLE_EQ(parsed.options.screenshotAt, 2.5);
    EXPECT_EQ(parsed.options.frames, 10);
    EXPECT_EQ(parsed.options.dataDir, "/tmp/x");
    EXPECT_TRUE(ParseCommandLine({"--headless", "--scene", "showcase"}).error.empty());
    EXPECT_TRUE(ParseCommandLine({"--screenshot", "a.png"}).error.empty()) << "--at defaults to 0";
    EXPECT_EQ(parsed.options.msaa, std::nullopt) << "chosen by the renderer unless asked for";
    // Zero is accepted as a way to ask for no multisampling and is stored as 1 sample. That keeps
    // it apart from an unset value, which leaves the choice to the renderer.
    EXPECT_EQ(ParseCommandLine({"--msaa", "0"}).options.msaa, 1);
    EXPECT_EQ(ParseCommandLine({"--msaa", "4"}).options.msaa, 4);
    EXPECT_FALSE(parsed.options.frameReport);
    EXPECT_TRUE(ParseCommandLine({"--frame-report"}).options.frameReport);
}

TEST(CommandLineTest, ReadsPressesInTimeOrder) {
    // Two presses may share a time, as the two at 1 do; an earlier time after a later one is an
    // error. The split is at the last @, so "Unboxing@Panel@1" is the control "Unboxing@Panel" at
    // 1 second.
    const ParseResult parsed =
        ParseCommandLine({"--press", "BuyBoxButton@1", "--press", "Unboxing@Panel@1", "--press", "Menu@2.5"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    // Must stop the test on a wrong count, because the lines below index the vector.
    ASSERT_EQ(parsed.options.presses.size(), 3u);
    EXPECT_EQ(parsed.options.presses[0].control, "BuyBoxButton");
    EXPECT_EQ(parsed.options.presses[0].at, 1.0);
    EXPECT_EQ(parsed.options.presses[1].control, "Unboxing@Panel") << "the time follows the last @";
    EXPECT_EQ(parsed.options.presses[2].at, 2.5);
    EXPECT_EQ(ParseCommandLine({"--autoplay", "--autoplay-until", "DragHint"}).options.autoplayUntil, "DragHint");
}

TEST(CommandLineTest, PlaysTheGameSceneUnlessAnotherIsNamed) {
    EXPECT_EQ(ParseCommandLine({}).options.scene, "game");
    EXPECT_EQ(ParseCommandLine({"--headless"}).options.scene, "game");
}

TEST(CommandLineTest, BadValuesAreOneLineErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The texts are compared whole, so a change of wording in the parser has to be made here too.
    // Rows about the value of --at also pass --screenshot, because --at without it is an error of
    // its own. Numbers must use up the whole text, so "2s" is refused, and "nan" is refused
    // although common number parsers accept it. Other rows cover options that are valid alone but
    // not together, such as --press with --autoplay.
    const Case cases[] = {
        {{"--at"}, "--at needs a value"},
        {{"--screenshot", "a.png", "--at", "soon"}, "--at needs a number of seconds of 0 or more, not 'soon'"},
        {{"--screenshot", "a.png", "--at", "-1"}, "--at needs a number of seconds of 0 or more, not '-1'"},
        {{"--screenshot", "a.png", "--at", "nan"}, "--at needs a number of seconds of 0 or more, not 'nan'"},
        {{"--screenshot", "a.png", "--at", "2s"}, "--at needs a number of seconds of 0 or more, not '2s'"},
        {{"--at", "2"}, "--at needs --screenshot FILE"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window; leave out --headless"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--scene", "../../etc/passwd"}, "--scene needs a scene name inside the asset folder, not '../../etc/passwd'"},
        {{"--scene", "/abs"}, "--scene needs a scene name inside the asset folder, not '/abs'"},
        {{"--frames", "-3"}, "--frames needs a whole number of frames, not '-3'"},
        {{"--msaa", "3"}, "--msaa needs 0, 2, 4, 8 or 16 samples, not '3'"},
        {{"--msaa"}, "--msaa needs a value"},
        {{"--fast"}, "unknown option '--fast' (see --help)"},
        {{"--press", "SettingsButton"}, "--press needs NAME@SECONDS, not 'SettingsButton'"},
        {{"--press", "@2"}, "--press needs NAME@SECONDS, not '@2'"},
        {{"--press", "SettingsButton@-1"}, "--press needs NAME@SECONDS, not 'SettingsButton@-1'"},
        {{"--press", "A@3", "--press", "B@2"},
         "--press B@2 comes before the press ahead of it; give them in time order"},
        {{"--press", "A@1", "--autoplay"}, "--press and --autoplay cannot share the finger"},
        {{"--press", "A@1", "--headless"}, "--press needs a window; leave out --headless"},
        {{"--autoplay-until", "DragHint"}, "--autoplay-until needs --autoplay"},
        {{"--autoplay", "--autoplay-until", ""}, "--autoplay-until needs a node name"},
        // An option where a value belongs is refused, never taken as the value.
        {{"--data-dir", "--headless"},
         "--data-dir needs a folder name, not '--headless' (a name that starts with '-' is written ./--headless)"},
        {{"--data-dir=--headless"},
         "--data-dir needs a folder name, not '--headless' (a name that starts with '-' is written ./--headless)"},
        {{"--headless", "--screenshot", "--at", "2"},
         "--screenshot needs a file name, not '--at' (a name that starts with '-' is written ./--at)"},
        {{"--scene", "--headless"}, "--scene needs a scene name inside the asset folder, not '--headless'"},
        {{"--autoplay", "--autoplay-until", "--headless"}, "--autoplay-until needs a node name, not '--headless'"},
        {{"--frames", "--headless"}, "--frames needs a whole number of frames, not '--headless'"},
        {{"--headless=yes please"}, "--headless takes no value, not 'yes please'"},
        {{"stray"}, "unknown option 'stray' (see --help)"},
        {{"--headless", "bench", "hotloop"}, "--headless is the game's option; it does not go with a subcommand"},
    };
    for (const Case& c : cases) {
        const ParseResult parsed = ParseCommandLine(c.args);
        // Each row has at least one argument, so args[0] can label a failure.
        EXPECT_EQ(parsed.error, c.error) << c.args[0];
        // An argument is quoted inside the message, and the text must still fit on one line.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLineTest, ALaterValueReplacesAnEarlierOne) {
    // Repeating an option is no error, and the last value wins. The folder "./-odd" follows the
    // advice in the error for names that start with '-'.
    const ParseResult parsed = ParseCommandLine({"--scene", "showcase", "--scene", "game", "--data-dir", "./-odd"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.scene, "game");
    EXPECT_EQ(parsed.options.dataDir, "./-odd") << "a name that starts with '-' written as a path";
}

TEST(CommandLineTest, ReadsTheSubcommands) {
    const Invocation dump = ParseInvocation({"save", "dump", "player_save.data"});
    ASSERT_EQ(dump.error, "");
    EXPECT_EQ(dump.command, Invocation::Command::SaveDump);
    EXPECT_EQ(dump.saveFile, "player_save.data");
    // The same usage text answers a missing action and a missing file, so it is kept once for both
    // checks.
    const std::string saveUsage = "usage: rollworks save dump FILE";
    const std::string benchUsage = "usage: rollworks bench hotloop|game|window [--balls N] [--steps N | --seconds S]";
    EXPECT_EQ(ParseInvocation({"save"}).error, saveUsage);
    EXPECT_EQ(ParseInvocation({"save", "dump"}).error, saveUsage);
    EXPECT_EQ(ParseInvocation({"bench"}).error, benchUsage);
    // An unknown benchmark name gets the usage line, just like a missing one.
    EXPECT_EQ(ParseInvocation({"bench", "nothing"}).error, benchUsage);
    // Once the subcommand has its file, a further word is treated as an unknown option and does
    // not bring up the usage text.
    EXPECT_EQ(ParseInvocation({"save", "dump", "a", "b"}).error, "unknown option 'b' (see --help)");
}

// Every option the game has had keeps its place in the help, and each subcommand has its own.
TEST(CommandLineTest, TheHelpListsEveryOptionAndCommand) {
    // The names are searched for as plain text together with their placeholders, so changing
    // "--frames N" to another placeholder in the help fails here. A new option needs a row of its
    // own to be covered.
    const std::string help = UsageText();
    for (const char* name : {"--headless",
                             "--frames N",
                             "--data-dir DIR",
                             "--scene NAME",
                             "--screenshot FILE",
                             "--at SECONDS",
                             "--msaa N",
                             "--frame-report",
                             "--autoplay",
                             "--seconds N",
                             "--speed max|1",
                             "--seed S",
                             "--report FILE.svg",
                             "--verbose",
                             "--autoplay-until NAME",
                             "--press NAME@S",
                             "--soak-report FILE",
                             "--help",
                             "rollworks save dump FILE",
                             "rollworks bench hotloop",
                             "rollworks bench game",
                             "rollworks bench window"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
    EXPECT_TRUE(ParseCommandLine({"-h"}).options.help);
    // Help asked for after a subcommand is no error; the result carries that subcommand's own
    // text, which is why --steps is looked for in it.
    const Invocation benchHelp = ParseInvocation({"bench", "hotloop", "--help"});
    EXPECT_EQ(benchHelp.error, "");
    EXPECT_NE(benchHelp.help.find("--steps N"), std::string::npos);
}

TEST(QueryTest, SplitsAndDecodesThePagesQuery) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // The leading '?' and the empty piece between "&&" are dropped. A key without '=' is kept with
    // an empty value, which is how a plain flag such as autoplay is written.
    EXPECT_EQ(QueryPairs("?autoplay&seconds=120&&seed=1&speed=max"),
              (Pairs{{"autoplay", ""}, {"seconds", "120"}, {"seed", "1"}, {"speed", "max"}}));
    // Escapes are decoded and '+' becomes a space. A broken escape stays as written, be it "%zz"
    // with no hex digits or "%4" cut short, so the later checks can quote it.
    EXPECT_EQ(QueryPairs("press=Buy%40Box%401&autoplay-until=Drag+Hint&x=%zz&y=%4"),
              (Pairs{{"press", "Buy@Box@1"}, {"autoplay-until", "Drag Hint"}, {"x", "%zz"}, {"y", "%4"}}));
    EXPECT_EQ(QueryPairs(""), Pairs{});
    EXPECT_EQ(QueryPairs("?"), Pairs{});
    // The split is at the first '=', and the rest belongs to the value.
    EXPECT_EQ(QueryPairs("a=b=c"), (Pairs{{"a", "b=c"}}));
    // Everything from '#' on is the page's fragment and not part of the query.
    EXPECT_EQ(QueryPairs("?seed=1#autoplay"), (Pairs{{"seed", "1"}}));
}

TEST(QueryTest, ReadsTheSameOptionsAsTheCommandLine) {
    // Filled by ParseQuery with the keys it leaves out. It is passed to several calls here and
    // must still be empty after the first two.
    std::vector<std::string> ignored;
    // Each value is well formed, so the error can come only from the check across options, which
    // runs for queries too.
    const Invocation parsed = ParseQuery(QueryPairs("?autoplay&seconds=120&seed=1&speed=max&press=A@1"), ignored);
    EXPECT_EQ(parsed.error, "--press and --autoplay cannot share the finger") << "the same checks as the line";
    const Invocation play = ParseQuery(QueryPairs("?autoplay&seconds=120&seed=1&speed=max&msaa=0"), ignored);
    ASSERT_EQ(play.error, "");
    // Without a bench key the query starts the game.
    EXPECT_EQ(play.command, Invocation::Command::Game);
    EXPECT_TRUE(play.options.autoplay);
    EXPECT_EQ(play.options.seconds, 120.0);
    EXPECT_EQ(play.options.seed, 1u);
    EXPECT_EQ(play.options.speed, Options::Speed::Max);
    EXPECT_EQ(play.options.msaa, 1);
    EXPECT_TRUE(ignored.empty());
    // In a query a flag can be turned off with 0, whereas the command line refuses a value for a
    // flag such as --headless.
    EXPECT_FALSE(ParseQuery(QueryPairs("autoplay=0"), ignored).options.autoplay);

    // The subcommand is chosen by the bench key wherever it stands: here balls, which belongs to
    // the benchmark, comes before it.
    const Invocation bench = ParseQuery(QueryPairs("?balls=100&bench=hotloop"), ignored);
    ASSERT_EQ(bench.error, "");
    EXPECT_EQ(bench.command, Invocation::Command::BenchHotLoop);
    EXPECT_EQ(bench.hotLoop.balls, 100);

    struct Bad {
        const char* query;
        const char* error;
    };
    // Messages name the option with its dashes although the query has none. "scene=--headless"
    // stays a value and does not switch on another option. In "seconds=#fragment" the fragment is
    // cut off first, which leaves an empty value and so the same error as "seconds" alone.
    for (const Bad& bad :
         {Bad{"autoplay&seconds=-5", "--seconds needs a number of seconds above 0, not '-5'"},
          Bad{"autoplay&speed=fast", "--speed needs 'max' or '1', not 'fast'"},
          Bad{"scene=../../x", "--scene needs a scene name inside the asset folder, not '../../x'"},
          Bad{"scene=--headless", "--scene needs a scene name inside the asset folder, not '--headless'"},
          Bad{"seconds", "--seconds needs a value"}, Bad{"autoplay&seconds=#fragment", "--seconds needs a value"},
          Bad{"seed=%zz", "--seed needs a whole number of 0 or more, not '%zz'"},
          Bad{"bench=hotloop&balls=0", "--balls needs a whole number above 0, not '0'"}})
        EXPECT_EQ(ParseQuery(QueryPairs(bad.query), ignored).error, bad.error) << bad.query;
}

// A link chooses how the game plays, never where it writes.
TEST(QueryTest, LeavesOutFilesFoldersAndUnknownKeys) {
    std::vector<std::string> ignored;
    // The query mixes two accepted keys with names of files and folders, unknown keys, an empty
    // key and keys that bring their own dashes. "data%2Ddir" decodes to "data-dir", so the names
    // have to be compared after decoding or the escape would get past the rule.
    const Invocation parsed = ParseQuery(
        QueryPairs("?autoplay&seconds=5&data-dir=/tmp/x&report=/tmp/r.svg&soak-report=s&screenshot=a.png&utm_source=x&"
                   "--headless&data%2Ddir=/tmp&=1&-seed=1"),
        ignored);
    // Keys that are left out must not stop the game from starting, since a link may carry extras
    // such as utm_source.
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.autoplay);
    // These four stay at their empty defaults; being listed as ignored is not enough if the value
    // were stored as well.
    EXPECT_EQ(parsed.options.dataDir, "");
    EXPECT_EQ(parsed.options.report, "");
    EXPECT_EQ(parsed.options.soakReport, "");
    EXPECT_EQ(parsed.options.screenshot, "");
    // The entries follow the order of the query and repeats are kept, so data-dir appears twice,
    // once for each spelling. The empty key of "=1" gives a message that begins with the colon.
    EXPECT_EQ(ignored,
              (std::vector<std::string>{"data-dir: names a file or folder, so a page address cannot give it",
                                        "report: names a file or folder, so a page address cannot give it",
                                        "soak-report: names a file or folder, so a page address cannot give it",
                                        "screenshot: names a file or folder, so a page address cannot give it",
                                        "utm_source: not an option", "--headless: not an option",
                                        "data-dir: names a file or folder, so a page address cannot give it",
                                        ": not an option", "-seed: not an option"}));
}

}  // namespace
}  // namespace rollworks
