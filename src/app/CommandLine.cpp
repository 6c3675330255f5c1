/*
 * Turns the words of the command line into option structs, for the game itself and for the bench
 * commands. Each parser walks the words from left to right, takes an option's value from the word
 * after it, and stops at the first bad one with the reason in `error`. The options are then only
 * partly filled, so callers must look at `error` before using them. The number helpers accept a
 * text only when the whole of it is a number. In the main parser, rules between options wait until
 * every word is read.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "app/MsaaChoice.h"

namespace rollworks {
namespace {

// Reads a whole number of 0 or more, or nothing. from_chars skips no spaces and the end check
// refuses trailing text, so "12" gives 12 while "12x" and " 12" give nothing. "-3" is read but
// then refused as negative, and a number too large for a long sets the error. Callers that cannot
// use 0 must check for it themselves.
std::optional<long> ParseCount(const std::string& text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// A finite, non-negative number of seconds; strtod alone would accept "nan" and "inf".
std::optional<double> ParseSeconds(const std::string& text) {
    // Without this an empty text would count as 0: strtod converts nothing and leaves `end` at the
    // start, which is also the end of an empty text.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The end check refuses trailing text such as "5s". A number too large for a double comes back
    // from strtod as infinity, so "1e999" is dropped here along with "inf".
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

// Covers the whole unsigned 64-bit range, which ParseCount's signed long cannot hold. For an
// unsigned type from_chars takes no minus sign, so "-1" fails without a separate check.
std::optional<std::uint64_t> ParseSeed(const std::string& text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The combinations that cannot work, checked once every option is read.
std::string CheckCombinations(const Options& options, bool sawAt) {
    // `screenshotAt` is 0 both by default and after "--at 0", so only the flag can tell whether
    // the option was given.
    if (sawAt && options.screenshot.empty()) return "--at needs --screenshot FILE";
    if (!options.screenshot.empty() && options.headless) return "--screenshot needs a window; leave out --headless";
    // The first broken rule is the one reported: "--seconds 5 --speed max" without --autoplay
    // complains about --seconds alone.
    if (!options.autoplay) {
        if (options.seconds) return "--seconds needs --autoplay";
        if (options.speed) return "--speed needs --autoplay";
        if (!options.report.empty()) return "--report needs --autoplay";
        if (!options.autoplayUntil.empty()) return "--autoplay-until needs --autoplay";
        if (!options.soakReport.empty()) return "--soak-report needs --autoplay";
    }
    if (options.autoplay && !options.presses.empty()) return "--press and --autoplay cannot share the finger";
    if (!options.presses.empty() && options.headless) return "--press needs a window; leave out --headless";
    // Without a window there is nothing to close, so an auto-play run needs a length from one of
    // these two options.
    if (options.autoplay && options.headless && !options.seconds && !options.frames)
        return "--headless --autoplay needs --seconds N (or --frames N) to know when to stop";
    // Empty means that no rule was broken; ParseCommandLine stores this text directly as its
    // error.
    return {};
}

}  // namespace

// Adjacent literals join into one string. The text is separate from the parsers, so a new option,
// limit or default has to be changed here as well.
std::string UsageText() {
    return "usage: rollworks [options]\n"
           "       rollworks save dump FILE   print a save file as JSON\n"
           "       rollworks bench hotloop [--balls N] [--steps N]   time the balls' fixed step\n"
           "       rollworks bench game [--balls N] [--seconds S]    time the whole game against raw physics\n"
           "       rollworks bench window [--balls N] [--seconds S]  time the game's frames in its window\n"
           "  --headless         run without a window\n"
           "  --frames N         run N frames, then exit\n"
           "  --data-dir DIR     keep the save file and logs in DIR\n"
           "  --scene NAME       play assets/scenes/NAME.json (default: game; e.g. showcase)\n"
           "  --screenshot FILE  save a PNG of the window, then exit\n"
           "  --at SECONDS       game time at which --screenshot is taken (default 0)\n"
           "  --msaa N           multisampling: 0 (off), 2, 4, 8 or 16 samples per pixel\n"
           "                     (default: 4, none on a software renderer)\n"
           "  --frame-report     print the frames' work time and draw calls when the window closes\n"
           "  --autoplay         let the auto-player play through the interface\n"
           "  --seconds N        with --autoplay: play N seconds, then print the summary and exit\n"
           "  --speed max|1      with --autoplay: as fast as possible (default headless) or real\n"
           "                     time (default in a window)\n"
           "  --seed S           seed the game's and the auto-player's randomness (auto-play: 1)\n"
           "  --report FILE.svg  with --autoplay: plot money and income against time into FILE\n"
           "  --verbose          print the start-up time to the first frame on the way\n"
           "  --autoplay-until NAME  with --autoplay: stop playing once the node NAME shows\n"
           "  --press NAME@S     tap the control NAME at S seconds of game time (or as soon\n"
           "                     after as it can be pressed); repeat for more presses\n"
           "  --soak-report FILE with --autoplay: append a line of memory, live counts and checks\n"
           "                     per minute of play to FILE\n"
           "  --help             show this text\n";
}

// Each branch sets a field or returns at once with an error. Giving an option twice keeps the
// later value, except for --press, which adds to a list. --help does not end the parse, so an
// unknown option after it is still an error.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& options = result.options;
    bool sawAt = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Fetches the current option's value and moves `i` onto it, so the loop's own step then
        // lands on the next option. The word is taken as it stands, even if it begins with dashes.
        // When no word is left, it sets the error and returns false, and the caller must return
        // without touching `i` again.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--frames") {
            if (!value(text)) return result;
            // 0 frames is accepted here, unlike --seconds, which must be above 0.
            options.frames = ParseCount(text);
            if (!options.frames) {
                result.error = "--frames needs a whole number of frames, not '" + text + "'";
                return result;
            }
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir)) return result;
        } else if (arg == "--scene") {
            if (!value(options.scene)) return result;
            // The name becomes part of a path below the scenes folder, so a leading slash is
            // refused, and so is ".." anywhere, even inside a word. A single inner slash passes:
            // "test/ramp" is a valid name. An empty value is an error, so the empty scene that
            // Options allows cannot be asked for with this option.
            if (options.scene.empty() || options.scene.find("..") != std::string::npos || options.scene[0] == '/') {
                result.error = "--scene needs a scene name inside the asset folder, not '" + options.scene + "'";
                return result;
            }
        } else if (arg == "--screenshot") {
            if (!value(options.screenshot)) return result;
            if (options.screenshot.empty()) {
                result.error = "--screenshot needs a file name";
                return result;
            }
        } else if (arg == "--at") {
            if (!value(text)) return result;
            const auto seconds = ParseSeconds(text);
            if (!seconds) {
                result.error = "--at needs a number of seconds of 0 or more, not '" + text + "'";
                return result;
            }
            options.screenshotAt = *seconds;
            sawAt = true;
        } else if (arg == "--msaa") {
            if (!value(text)) return result;
            // An empty result is an error here, whereas a field that stays empty because the
            // option was never given leaves the choice to the renderer check.
            options.msaa = ParseMsaaSamples(text);
            if (!options.msaa) {
                result.error = "--msaa needs 0, 2, 4, 8 or 16 samples, not '" + text + "'";
                return result;
            }
        } else if (arg == "--frame-report") {
            options.frameReport = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--seconds") {
            if (!value(text)) return result;
            options.seconds = ParseSeconds(text);
            // ParseSeconds lets 0 through because --at needs it, so a run of no length is refused
            // here. The test for a value must come first, since an empty optional cannot be read.
            if (!options.seconds || *options.seconds <= 0) {
                result.error = "--seconds needs a number of seconds above 0, not '" + text + "'";
                return result;
            }
        } else if (arg == "--speed") {
            if (!value(text)) return result;
            if (text == "max") {
                options.speed = Options::Speed::Max;
            } else if (text == "1") {
                options.speed = Options::Speed::RealTime;
            } else {
                result.error = "--speed needs 'max' or '1', not '" + text + "'";
                return result;
            }
        } else if (arg == "--seed") {
            if (!value(text)) return result;
            const auto seed = ParseSeed(text);
            if (!seed) {
                result.error = "--seed needs a whole number of 0 or more, not '" + text + "'";
                return result;
            }
            options.seed = *seed;
        } else if (arg == "--report") {
            if (!value(options.report)) return result;
            if (options.report.empty()) {
                result.error = "--report needs a file name";
                return result;
            }
        } else if (arg == "--autoplay-until") {
            if (!value(options.autoplayUntil)) return result;
            if (options.autoplayUntil.empty()) {
                result.error = "--autoplay-until needs a node name";
                return result;
            }
        } else if (arg == "--press") {
            if (!value(text)) return result;
            const std::size_t at = text.rfind('@');
            const auto seconds = at == std::string::npos ? std::nullopt : ParseSeconds(text.substr(at + 1));
            if (at == 0 || !seconds) {
                result.error = "--press needs NAME@SECONDS, not '" + text + "'";
                return result;
            }
            // Keeps the list sorted by time. Equal times pass and stay in the order given: after
            // "A@2", "B@2" is added but "B@1" is an error.
            if (!options.presses.empty() && *seconds < options.presses.back().at) {
                result.error = "--press " + text + " comes before the press ahead of it; give them in time order";
                return result;
            }
            options.presses.push_back({text.substr(0, at), *seconds});
        } else if (arg == "--soak-report") {
            if (!value(options.soakReport)) return result;
            if (options.soakReport.empty()) {
                result.error = "--soak-report needs a file name";
                return result;
            }
        } else {
            result.error = "unknown option '" + arg + "' (see --help)";
            return result;
        }
    }
    // Checked after the loop so that the order of options does not matter: "--seconds 5
    // --autoplay" is as good as the reverse.
    result.error = CheckCombinations(options, sawAt);
    return result;
}

// Both options take a whole number above 0. Without --balls the count stays empty, and without
// --steps the default from HotLoopOptions remains.
HotLoopParseResult ParseHotLoopCommandLine(const std::vector<std::string>& args) {
    HotLoopParseResult result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg != "--balls" && arg != "--steps") {
            result.error = "unknown bench option '" + arg + "'";
            return result;
        }
        // A missing value and an unreadable one both end up empty, so one message serves for both.
        // `i` moves past the value only once it has proved good.
        const std::optional<long> count = i + 1 < args.size() ? ParseCount(args[i + 1]) : std::nullopt;
        if (!count || *count == 0) {
            result.error = arg + " needs a whole number above 0";
            return result;
        }
        ++i;
        if (arg == "--balls") {
            result.options.balls = count;
        } else {
            result.options.steps = *count;
        }
    }
    return result;
}

// The caller's default for the seconds goes in first and --seconds overwrites it, so each bench
// can bring its own default through the same parser.
GameBenchParseResult ParseGameBenchCommandLine(const std::vector<std::string>& args, double seconds) {
    GameBenchParseResult result;
    result.options.seconds = seconds;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg != "--balls" && arg != "--seconds") {
            result.error = "unknown bench option '" + arg + "'";
            return result;
        }
        // A missing value becomes an empty text, which both number helpers refuse. The step below
        // may then move `i` past the end, but both branches return before `args` is read again.
        const std::string value = i + 1 < args.size() ? args[i + 1] : std::string();
        ++i;
        if (arg == "--balls") {
            const std::optional<long> count = ParseCount(value);
            if (!count || *count == 0) {
                result.error = "--balls needs a whole number above 0";
                return result;
            }
            result.options.balls = count;
        } else {
            const std::optional<double> asked = ParseSeconds(value);
            if (!asked || !(*asked > 0)) {
                result.error = "--seconds needs a number of seconds above 0";
                return result;
            }
            result.options.seconds = *asked;
        }
    }
    return result;
}

}  // namespace rollworks
