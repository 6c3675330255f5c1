/*
 * Turns the words after the program's name into one Invocation. ParseInvocation builds a
 * Declaration from tables of OptionSpec and lets CLI11 split the line. It then runs the chosen
 * command's readers over the raw strings, and looks at leftover words and impossible combinations
 * last. ParseQuery rewrites a query's pairs into such words and hands them to ParseInvocation,
 * adding only its own filter on what an address may set. The first refusal ends the reading and
 * leaves its text in Invocation::error, with other fields possibly half filled, so error and help
 * have to be looked at before the rest.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "app/MsaaChoice.h"

namespace rollworks {
namespace {

using Command = Invocation::Command;

// A whole number of 0 or more, or nothing. from_chars skips no spaces and takes no '+', and it
// reports an empty or overflowing text as an error.
std::optional<long> ParseCount(const std::string& text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be the text's own end, otherwise "12x" would pass as 12.
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// A finite, non-negative number of seconds; strtod alone would accept "nan" and "inf".
std::optional<double> ParseSeconds(const std::string& text) {
    // On an empty text strtod converts nothing and leaves `end` at the start, which is also the
    // text's end, so the check below would accept it as 0.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Exponents are read too, so "1e2" is 100 seconds. A text with no number in it, such as "abc",
    // fails because `end` stays at its start.
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

// Covers the full unsigned 64-bit range. from_chars knows no minus sign for an unsigned type, so
// "-1" is an error here and needs no check of its own.
std::optional<std::uint64_t> ParseSeed(const std::string& text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The common wording of a refused value: "--frames needs a whole number of frames, not 'x'".
std::string Refusal(const std::string& name, const std::string& needs, const std::string& value) {
    return name + " needs " + needs + ", not '" + value + "'";
}

// A file or folder name; one that starts with '-' is an option given where its value belongs
// (`--data-dir=--headless`), never taken as a name.
std::string ReadPath(const std::string& name, const char* what, const std::string& value, std::string& out) {
    if (value.empty()) return name + " needs " + what;
    // The reason also shows the way out: for `-old` it suggests ./-old, which names the same file
    // and passes this check.
    if (value[0] == '-')
        return Refusal(name, what, value) + " (a name that starts with '-' is written ./" + value + ")";
    // `out` is written only once the name is accepted, so a refusal leaves the default in place.
    out = value;
    return {};
}

// One option: its name, what the help calls its value (none for a flag) and says of it,
// whether a page address may give it (never a file or folder), and how it reads a value into
// the invocation (a one-line reason when it cannot) or, for a flag, the field it sets.
struct OptionSpec {
    const char* name;
    const char* valueName;
    const char* help;
    bool fromAddress;
    // Null for a flag. For an option with a value it returns an empty string on success, and it
    // runs once per occurrence on the line.
    std::string (*read)(const std::string& name, const std::string& value, Invocation& into);
    // AddValue tells a flag from an option with a value by this pointer alone, so exactly one of
    // `read` and `flag` is to be set.
    bool Options::*flag = nullptr;
};

// Fills the two fields that a flag has no use for, valueName and read, with null.
OptionSpec Flag(const char* name, const char* help, bool fromAddress, bool Options::*field) {
    return {name, nullptr, help, fromAddress, nullptr, field};
}

// The game's options, in the order the help lists them.
const OptionSpec kGameValues[] = {
    Flag("--headless", "run without a window", false, &Options::headless),
    {"--frames", "N", "run N frames, then exit", true,
     [](const std::string& name, const std::string& value, Invocation& into) -> std::string {
         // Zero frames is a valid count: the test on the next line asks whether the optional holds
         // a value, not whether that value is above 0.
         into.options.frames = ParseCount(value);
         return into.options.frames ? "" : Refusal(name, "a whole number of frames", value);
     }},
    {"--data-dir", "DIR", "keep the save file and logs in DIR", false,
     [](const std::string& name, const std::string& value, Invocation& into) {
         return ReadPath(name, "a folder name", value, into.options.dataDir);
     }},
    {"--scene", "NAME", "play assets/scenes/NAME.json (default: game; e.g. showcase)", true,
     [](const std::string& name, const std::string& value, Invocation& into) -> std::string {
         // The name becomes part of a path and may come from a page address, so it must not climb
         // out of the scenes folder. Any ".." is refused, even inside a name like "a..b", while a
         // subfolder such as "tests/ramp" passes.
         if (value.empty() || value.find("..") != std::string::npos || value[0] == '/' || value[0] == '-')
             return Refusal(name, "a scene name inside the asset folder", value);
         into.options.scene = value;
         return {};
     }},
    {"--screenshot", "FILE", "save a PNG of the window, then exit", false,
     [](const std::string& name, const std::string& value, Invocation& into) {
         return ReadPath(name, "a file name", value, into.options.screenshot);
     }},
    {"--at", "SECONDS", "game time at which --screenshot is taken (default 0)", false,
     [](const std::string& name, const std::string& value, Invocation& into) -> std::string {
         const auto seconds = ParseSeconds(value);
         if (!seconds) return Refusal(name, "a number of seconds of 0 or more", value);
         into.options.screenshotAt = *seconds;
         return {};
     }},
    Flag("--frame-report", "print the frames' work time and draw calls when the window closes", true,
         &Options::frameReport),
    Flag("--autoplay", "let the auto-player play through the interface", true, &Options::autoplay),
    {"--msaa", "N", "multisampling: 0 (off), 2, 4, 8 or 16 samples per pixel (default: 4, none on a software renderer)",
     true,
     [](const std::string& name, const std::string& value, Invocation& into) -> std::string {
         into.options.msaa = ParseMsaaSamples(value);
         return into.options.msaa ? "" : Refusal(name, "0, 2, 4, 8 or 16 samples", value);
     }},
    {"--seconds", "N", "with --autoplay: play N seconds, then print the summary and exit", true,
     [](const std::string& name, const std::string& value, Invocation& into) -> std::string {
         // ParseSeconds lets 0 through, so the next line asks for more than 0 as well; a run of no
         // length is refused, not taken as endless.
         into.options.seconds = ParseSeconds(value);
         if (into.options.seconds && *into.options.seconds > 0) return {};
         return Refusal(name, "a number of seconds above 0", value);
     }},
    {"--speed", "max|1", "with --autoplay: as fast as possible (default headless) or real time (default in a window)",
     true,
     [](const std::string& name, const std::string& value, Invocation& into) -> std::string {
         // Only these two exact spellings count; "2" or "MAX" is refused. Without the option
         // `speed` stays empty, which leaves the choice open.
         if (value == "max") {
             into.options.speed = Options::Speed::Max;
         } else if (value == "1") {
             into.options.speed = Options::Speed::RealTime;
         } else {
             return name + " needs 'max' or '1', not '" + value + "'";
         }
         return {};
     }},
    {"--seed", "S", "seed the game's and the auto-player's randomness (auto-play: 1)", true,
     [](const std::string& name, const std::string& value, Invocation& into) -> std::string {
         const auto seed = ParseSeed(value);
         if (!seed) return Refusal(name, "a whole number of 0 or more", value);
         into.options.seed = *seed;
         return {};
     }},
    {"--report", "FILE.svg", "with --autoplay: plot money and income against time into FILE", false,
     [](const std::string& name, const std::string& value, Invocation& into) {
         return ReadPath(name, "a file name", value, into.options.report);
     }},
    Flag("--verbose", "print the start-up time to the first frame on the way", true, &Options::verbose),
    {"--autoplay-until", "NAME", "with --autoplay: stop playing once the node NAME shows", true,
     [](const std::string& name, const std::string& value, Invocation& into) -> std::string {
         // Handled apart from the dash below so that the message does not end in an empty pair of
         // quotes.
         if (value.empty()) return name + " needs a node name";
         if (value[0] == '-') return Refusal(name, "a node name", value);
         into.options.autoplayUntil = value;
         return {};
     }},
    {"--press", "NAME@S",
     "tap the control NAME at S seconds of game time (or as soon after as it can be pressed); repeat for more "
     "presses",
     true,
     [](const std::string& name, const std::string& value, Invocation& into) -> std::string {
         // The last '@' splits the value, so a control's name may hold one itself: "a@b@2" is the
         // control "a@b" at 2 seconds.
         const std::size_t at = value.rfind('@');
         // The test for npos has to come first: npos + 1 wraps round to 0, and a bare "5" would
         // then be read as a time with no name.
         const auto seconds = at == std::string::npos ? std::nullopt : ParseSeconds(value.substr(at + 1));
         if (at == 0 || !seconds) return Refusal(name, "NAME@SECONDS", value);
         std::vector<Options::Press>& presses = into.options.presses;
         // Values arrive in the order typed, so comparing with the last press keeps the whole list
         // sorted. Equal times are allowed: A@2 then B@2 is fine, A@3 then B@2 is not.
         if (!presses.empty() && *seconds < presses.back().at)
             return name + " " + value + " comes before the press ahead of it; give them in time order";
         presses.push_back({value.substr(0, at), *seconds});
         return {};
     }},
    {"--soak-report", "FILE",
     "with --autoplay: append a line of memory, live counts and checks per minute of play to FILE", false,
     [](const std::string& name, const std::string& value, Invocation& into) {
         return ReadPath(name, "a file name", value, into.options.soakReport);
     }},
};

// Serves all three benchmarks. It cannot tell which one was chosen, so it fills the count of both
// option structs, and the command decides which is used.
std::string ReadBalls(const std::string& name, const std::string& value, Invocation& into) {
    const std::optional<long> count = ParseCount(value);
    if (!count || *count == 0) return Refusal(name, "a whole number above 0", value);
    into.hotLoop.balls = into.bench.balls = count;
    return {};
}

const OptionSpec kBalls = {"--balls", "N", "balls on the track (default: 10, 100 and 1000 in turn)", true, ReadBalls};
const OptionSpec kSteps = {"--steps", "N", "fixed steps timed per ball count (default 3000)", true,
                           [](const std::string& name, const std::string& value, Invocation& into) -> std::string {
                               const std::optional<long> count = ParseCount(value);
                               // ParseCount accepts 0, but timing no steps would measure nothing,
                               // so 0 is refused here.
                               if (!count || *count == 0) return Refusal(name, "a whole number above 0", value);
                               into.hotLoop.steps = *count;
                               return {};
                           }};
// Shares its name with the game's --seconds but writes bench.seconds, so the two never mix. Each
// is declared on its own CLI11 app.
const OptionSpec kBenchSeconds = {
    "--seconds", "S", "seconds of game time timed per ball count (default: 20 for game, 10 for window)", true,
    [](const std::string& name, const std::string& value, Invocation& into) -> std::string {
        const std::optional<double> seconds = ParseSeconds(value);
        if (!seconds || !(*seconds > 0)) return Refusal(name, "a number of seconds above 0", value);
        into.bench.seconds = *seconds;
        return {};
    }};

// A subcommand (or the game itself) and its options.
struct Declared {
    // What ParseInvocation reports when this entry is chosen; entries kept for their help alone
    // carry Game.
    Command command;
    // Not owned: it points at the Declaration's own app or at a subcommand which that app owns.
    CLI::App* app;
    // Each table entry with the CLI11 option made from it. The entry knows how to read a value,
    // the option holds the strings found on the line.
    std::vector<std::pair<const OptionSpec*, CLI::Option*>> values;
};

// Declares one entry on `app` and records the pair in `into`. `options` matters for flags only.
void AddValue(CLI::App& app, const OptionSpec& entry, std::vector<std::pair<const OptionSpec*, CLI::Option*>>& into,
              Options& options) {
    if (entry.flag) {
        // CLI11 writes a flag straight into its field while parsing, so `options` must outlive the
        // parse, and flags are skipped when the readers run.
        into.emplace_back(&entry, app.add_flag(entry.name, options.*entry.flag, entry.help));
        return;
    }
    // Values are only collected here, as text. TakeAll keeps every occurrence: repeated --press
    // values add up, while for `--frames 5 --frames 9` both are read and 9 stays. An earlier bad
    // value is still refused.
    into.emplace_back(&entry, app.add_option(entry.name, entry.help)
                                  ->type_name(entry.valueName)
                                  ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll));
}

// The subcommands' forms, under the game's options in its help.
constexpr const char* kCommandForms =
    "Commands:\n"
    "  rollworks save dump FILE                          print a save file as JSON\n"
    "  rollworks bench hotloop [--balls N] [--steps N]   time the balls' fixed step\n"
    "  rollworks bench game [--balls N] [--seconds S]    time the whole game against raw physics\n"
    "  rollworks bench window [--balls N] [--seconds S]  time the game's frames in its window\n";

// The whole command line declared into `app`, reading into `into`.
class Declaration {
public:
    // The order of declared_ is part of the contract: the game comes first, where
    // declared().front() expects it, and each parent comes before its subcommands, as Chosen()
    // needs. `into` is bound by reference and must outlive this object.
    explicit Declaration(Invocation& into) : app_("Rollworks, an idle game of marble runs.", "rollworks") {
        app_.set_help_flag("--help,-h", "show this text");
        app_.allow_extras(true);  // named in the one-line error below, as the game names them
        // Keeps the address of a member, so a Declaration has to stay where it was built.
        Declared game{Command::Game, &app_, {}};
        app_.footer(kCommandForms);
        for (const OptionSpec& value : kGameValues) AddValue(app_, value, game.values, into.options);
        declared_.push_back(game);

        CLI::App* save = app_.add_subcommand("save", "the save file");
        // `save` alone makes CLI11 throw a RequiredError, which Explain turns into the usage line.
        save->require_subcommand(1);
        declared_.push_back({Command::Game, save, {}});  // for its help alone: a subcommand must follow
        CLI::App* dump = save->add_subcommand("dump", "print a save file as JSON");
        // Stored by CLI11 itself, without going through a reader; a missing FILE raises the same
        // error as a missing subcommand.
        dump->add_option("FILE", into.saveFile, "the save file")->required();
        declared_.push_back({Command::SaveDump, dump, {}});

        CLI::App* bench = app_.add_subcommand("bench", "benchmarks inside the game binary");
        bench->require_subcommand(1);
        declared_.push_back({Command::Game, bench, {}});  // for its help alone
        CLI::App* hotloop = bench->add_subcommand("hotloop", "time the balls' fixed step");
        CLI::App* wholeGame = bench->add_subcommand("game", "time the whole game against raw physics");
        CLI::App* window = bench->add_subcommand("window", "time the game's frames in its window");
        Declared hot{Command::BenchHotLoop, hotloop, {}}, timed{Command::BenchGame, wholeGame, {}},
            framed{Command::BenchWindow, window, {}};
        // Only hotloop takes --steps and only the other two take --seconds. The wrong one is left
        // over as an extra word and reported as unknown.
        AddValue(*hotloop, kBalls, hot.values, into.options);
        AddValue(*hotloop, kSteps, hot.values, into.options);
        // Goes through pointers so that the options land in `timed` and `framed` themselves,
        // before the insert below copies them.
        for (Declared* each : {&timed, &framed}) {
            AddValue(*each->app, kBalls, each->values, into.options);
            AddValue(*each->app, kBenchSeconds, each->values, into.options);
        }
        declared_.insert(declared_.end(), {hot, timed, framed});
        // Without this CLI11 would throw on an unknown word inside a subcommand, and
        // ParseInvocation could not name it in its own way.
        for (Declared& each : declared_) each.app->allow_extras(true);
    }

    CLI::App& app() { return app_; }
    const std::vector<Declared>& declared() const { return declared_; }

    // The subcommand (or the game) the parsed line chose.
    const Declared& Chosen() const {
        // Walks backwards so that a subcommand is met before its parent. For `bench game` both
        // have a count above 0 and the inner one wins; with no subcommand on the line the walk
        // ends at the game's own app.
        for (auto each = declared_.rbegin(); each != declared_.rend(); ++each)
            if (each->app->count() > 0 || each->app == &app_) return *each;
        return declared_.front();
    }

private:
    CLI::App app_;
    std::vector<Declared> declared_;
};

// The combinations that cannot work, checked once every option is read.
std::string CheckCombinations(const Options& options, bool sawAt) {
    // `sawAt` is passed in because screenshotAt is 0 both by default and after `--at 0`.
    if (sawAt && options.screenshot.empty()) return "--at needs --screenshot FILE";
    if (!options.screenshot.empty() && options.headless) return "--screenshot needs a window; leave out --headless";
    // These options only steer the auto-player, so giving one without it is an error and not
    // silently ignored. --seed is missing from the list because it also seeds the game.
    if (!options.autoplay) {
        if (options.seconds) return "--seconds needs --autoplay";
        if (options.speed) return "--speed needs --autoplay";
        if (!options.report.empty()) return "--report needs --autoplay";
        if (!options.autoplayUntil.empty()) return "--autoplay-until needs --autoplay";
        if (!options.soakReport.empty()) return "--soak-report needs --autoplay";
    }
    if (options.autoplay && !options.presses.empty()) return "--press and --autoplay cannot share the finger";
    if (!options.presses.empty() && options.headless) return "--press needs a window; leave out --headless";
    // Without a window there is nothing to close, so the run needs a limit of its own.
    if (options.autoplay && options.headless && !options.seconds && !options.frames)
        return "--headless --autoplay needs --seconds N (or --frames N) to know when to stop";
    return {};
}

// CLI11's own refusals in the game's words: an option with no value names the option.
std::string Explain(const CLI::ParseError& error, const Declaration& declaration) {
    const std::string what = error.what();
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        // CLI11 puts the option's name before the first colon. The name counts only if a table
        // declares it; otherwise the text falls through to the cases below and in the end is
        // returned as it is.
        const std::string name = what.substr(0, what.find(':'));
        for (const Declared& each : declaration.declared())
            for (const auto& [entry, option] : each.values)
                if (name == entry->name) return name + " needs a value";
    }
    if (dynamic_cast<const CLI::ConversionError*>(&error)) {
        // "Could not convert: --headless = x": a flag given a value it cannot read.
        const std::size_t colon = what.find(": "), equals = what.find(" = ");
        // For the text above, the colon is at 17 and " = " at 29, so the name is the 10 characters
        // from 19 on and the value starts at 32: "--headless takes no value, not 'x'".
        if (colon != std::string::npos && equals != std::string::npos && equals > colon)
            return what.substr(colon + 2, equals - colon - 2) + " takes no value, not '" + what.substr(equals + 3) +
                   "'";
    }
    if (dynamic_cast<const CLI::RequiredError*>(&error) || dynamic_cast<const CLI::RequiresError*>(&error)) {
        // A subcommand without its own subcommand or file: the forms it takes.
        for (const CLI::App* app = declaration.Chosen().app; app; app = app->get_parent()) {
            // The walk climbs from the chosen app to its parents, so `save` and `save dump`
            // without a file both arrive at this line.
            if (app->get_name() == "save") return "usage: rollworks save dump FILE";
            if (app->get_name() == "bench")
                return "usage: rollworks bench hotloop|game|window [--balls N] [--steps N | --seconds S]";
        }
        return "incomplete command (see --help): " + what;
    }
    return what;
}

}  // namespace

// The steps run from the whole line to the details: CLI11's split, game options before a
// subcommand, values, leftover words, defaults, combinations. Each step relies on the ones before
// it having passed.
Invocation ParseInvocation(const std::vector<std::string>& args) {
    // Made before the declaration, which holds references into it.
    Invocation result;
    Declaration declaration(result);
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes the words last first
    try {
        declaration.app().parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so its handler has to stay ahead of the general one.
        // `command` is not set on this path: `bench game --help` returns the help of that
        // benchmark with the command still Game.
        const Declared& chosen = declaration.Chosen();
        result.help = chosen.app->help();
        return result;
    } catch (const CLI::ParseError& error) {
        result.error = Explain(error, declaration);
        return result;
    }
    const Declared& chosen = declaration.Chosen();
    result.command = chosen.command;
    if (result.command != Command::Game) {
        // Catches options typed ahead of the subcommand, as in `--seed 1 bench game`, which CLI11
        // gives to the game. With several of them the last in table order is named.
        for (const auto& [entry, option] : declaration.declared().front().values)
            if (option->count() > 0)
                result.error = std::string(entry->name) + " is the game's option; it does not go with a subcommand";
        if (!result.error.empty()) return result;
    }
    // The values first: one taken from an option left in its place (`--screenshot --at 2`)
    // is the fault to name, not the word after it.
    for (const auto& [entry, option] : chosen.values)
        for (const std::string& value : entry->flag ? std::vector<std::string>{} : option->results()) {
            // Options are read in the table's order, not the line's, so of two bad values the one
            // listed first in the help is reported. Only repeats of the same option keep their
            // typed order.
            result.error = entry->read(entry->name, value, result);
            if (!result.error.empty()) return result;
        }
    // A leftover word stays with the app that was reading when it turned up, so the parents are
    // searched as well, innermost first.
    for (const CLI::App* app = chosen.app; app; app = app->get_parent()) {
        const std::vector<std::string> extras = app->remaining();
        if (!extras.empty()) {
            result.error = "unknown option '" + extras.front() + "' (see --help)";
            return result;
        }
    }
    // The struct's default of 20 seconds is meant for `bench game`. The count is tested, not the
    // value, so a typed `--seconds 20` stays 20. The command is tested first because get_option
    // throws for an app without that option.
    if (result.command == Command::BenchWindow && chosen.app->get_option("--seconds")->count() == 0)
        result.bench.seconds = GameBenchOptions::kWindowSeconds;
    if (result.command == Command::Game) {
        result.error = CheckCombinations(result.options, declaration.app().get_option("--at")->count() > 0);
    }
    return result;
}

// Narrows an Invocation to the game's part. The help text shrinks to a yes or no, and a valid
// subcommand becomes an error.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Invocation parsed = ParseInvocation(args);
    ParseResult result;
    result.options = std::move(parsed.options);
    result.options.help = !parsed.help.empty();
    result.error = parsed.error;
    if (result.error.empty() && parsed.command != Command::Game) result.error = "not the game's options";
    return result;
}

// Parses a real --help, so this text cannot drift from what the option prints.
std::string UsageText() {
    return ParseInvocation({"--help"}).help;
}

// Splits first and decodes each piece afterwards, so an escaped %26 or %3D inside a value becomes
// '&' or '=' without splitting anything.
std::vector<std::pair<std::string, std::string>> QueryPairs(std::string_view query) {
    query = query.substr(0, query.find('#'));  // a fragment is not part of the query
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    const auto decode = [](std::string_view text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            int high = 0, low = 0;
            // Reads a single digit, upper or lower case. Going one character at a time keeps "%-1"
            // from passing as a signed number.
            const auto hex = [](char h, int& v) {
                const auto [end, error] = std::from_chars(&h, &h + 1, v, 16);
                return error == std::errc{} && end == &h + 1;
            };
            if (c == '+') {
                out += ' ';
            } else if (c == '%' && i + 2 < text.size() && hex(text[i + 1], high) && hex(text[i + 2], low)) {
                // "%41" gives 4 * 16 + 1 = 65, the letter A. The two digits are then skipped, so
                // the output is never decoded twice: "%2B" stays a '+'.
                out += static_cast<char>(high * 16 + low);
                i += 2;
            } else {
                out += c;
            }
        }
        return out;
    };
    std::vector<std::pair<std::string, std::string>> pairs;
    while (!query.empty()) {
        const std::size_t end = std::min(query.find('&'), query.size());
        const std::string_view part = query.substr(0, end);
        // The last part has no '&' behind it, and removing more than the view holds is undefined,
        // hence the limit. In "a&b=c" the first round removes 2 characters and the second 3, not
        // 4.
        query.remove_prefix(std::min(end + 1, query.size()));
        if (part.empty()) continue;
        // Only the first '=' splits, so "a=b=c" is the key "a" with the value "b=c".
        const std::size_t equals = part.find('=');
        if (equals == std::string_view::npos)
            pairs.emplace_back(decode(part), std::string());
        else
            pairs.emplace_back(decode(part.substr(0, equals)), decode(part.substr(equals + 1)));
    }
    return pairs;
}

Invocation ParseQuery(const std::vector<std::pair<std::string, std::string>>& pairs,
                      std::vector<std::string>& ignored) {
    std::vector<std::string> command, options;
    std::string bench;
    // Found in a pass of its own, since it decides which options the other keys may name, wherever
    // it stands in the query. The last one given counts.
    for (const auto& [key, value] : pairs)
        if (key == "bench") bench = value;
    if (!bench.empty()) command = {"bench", bench};
    for (const auto& [key, value] : pairs) {
        if (key == "bench") continue;
        const std::string name = "--" + key;
        bool known = false, allowed = false, flag = false;
        const auto look = [&](const char* declared, bool fromAddress, bool isFlag) {
            if (name != declared) return;
            known = true;
            allowed = fromAddress;
            flag = isFlag;
        };
        if (bench.empty()) {
            for (const OptionSpec& each : kGameValues) look(each.name, each.fromAddress, each.flag != nullptr);
        } else {
            // All three are known whichever benchmark is named. `bench=hotloop&seconds=5`
            // therefore passes here and is refused by ParseInvocation, as on the command line.
            for (const OptionSpec* each : {&kBalls, &kSteps, &kBenchSeconds})
                look(each->name, each->fromAddress, false);
        }
        // Help is in none of the tables, because CLI11 declares it separately.
        if (key == "help") known = allowed = flag = true;
        // An empty key, as from "=5", and a key typed with its dashes both end here. They are
        // noted and skipped, and the rest of the query still counts.
        if (!known || key.empty() || key[0] == '-') {
            ignored.push_back(key + ": not an option");
            continue;
        }
        if (!allowed) {
            ignored.push_back(key + ": names a file or folder, so a page address cannot give it");
            continue;
        }
        // Bound with '=': the value is the option's even when it looks like an option itself.
        options.push_back(flag && value.empty() ? name : name + "=" + value);
    }
    // The subcommand's words must come first, or CLI11 would give the options behind them to the
    // game.
    command.insert(command.end(), options.begin(), options.end());
    return ParseInvocation(command);
}

}  // namespace rollworks
