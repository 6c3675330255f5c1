// The command line: the options, their values and the one-line errors (exit code 2).
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace rollworks {
namespace {

TEST(CommandLineTest, ReadsTheOptions) {
    // Each option takes the argument after it as its value, and the order of the options does not
    // matter.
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
    // An empty value means the option was not given, which differs from an explicit 0. That is
    // read as 1, meaning one sample per pixel and no multisampling.
    EXPECT_EQ(parsed.options.msaa, std::nullopt) << "chosen by the renderer unless asked for";
    EXPECT_EQ(ParseCommandLine({"--msaa", "0"}).options.msaa, 1);
    EXPECT_EQ(ParseCommandLine({"--msaa", "4"}).options.msaa, 4);
    EXPECT_FALSE(parsed.options.frameReport);
    EXPECT_TRUE(ParseCommandLine({"--frame-report"}).options.frameReport);
}

TEST(CommandLineTest, ReadsPressesInTimeOrder) {
    // The text is split at its last @, so Unboxing@Panel@1 is the control Unboxing@Panel at second
    // 1. Two presses may share a time.
    const ParseResult parsed =
        ParseCommandLine({"--press", "BuyBoxButton@1", "--press", "Unboxing@Panel@1", "--press", "Menu@2.5"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    // Has to stop the test on a wrong count, since the lines below index the presses.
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
    // Some cases have one bad value, others have good values that do not go together, such as --at
    // without --screenshot. Numbers must use up the whole text, so 2s fails, and nan is refused
    // although common number parsers accept it. A value may begin with a dash: -1 after --at is
    // taken as its value and then refused for being negative. Presses given out of order are an
    // error rather than being sorted, as A@3 followed by B@2 shows.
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
    };
    for (const Case& c : cases) {
        const ParseResult parsed = ParseCommandLine(c.args);
        // Every case has at least one argument, so the first can label a failure. For the cases
        // that combine options it is not always the option named in the error.
        EXPECT_EQ(parsed.error, c.error) << c.args[0];
        // The whole message has to fit on one line, even where it quotes the argument it refuses.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace rollworks
