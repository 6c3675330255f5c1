// The rollworks command line, declared once: the game's options and the subcommands
// (`save dump FILE`, `bench hotloop|game|window`), read by CLI11. A browser page's address
// query (`?autoplay&seconds=120&seed=1&speed=max`) maps onto the same declarations, so it
// reads, checks and refuses exactly as the command line does. A bad option or value is an
// error with a one-line reason (exit code 2).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rollworks {

struct Options {
    bool headless = false;
    bool help = false;
    // Tells on stderr how long the start took, to the first frame shown (or stepped headless).
    bool verbose = false;
    // Frames to run before exiting; empty runs until the window is closed.
    std::optional<long> frames;
    std::string dataDir;
    // A scene file of the asset folder's scenes/ by name: the game itself unless another is
    // asked for ("showcase"); empty runs an empty scene.
    std::string scene = "game";
    // Save a PNG of the window to this file once `screenshotAt` seconds of game time have
    // passed, then exit. Screenshot runs step fixed 1/60 s frames, so the image is repeatable.
    std::string screenshot;
    double screenshotAt = 0;
    // Samples per pixel of the window's picture (1: none); empty chooses by the renderer.
    std::optional<int> msaa;
    // Print the median and 99th percentile of the frames' own work and their draw calls when
    // the window closes.
    bool frameReport = false;

    // The auto-player plays through the interface, as a finger would.
    bool autoplay = false;
    // Seconds of play (frame time, as a player's clock counts it) before an auto-play run ends.
    std::optional<double> seconds;
    // Fixed 1/60 s frames as fast as the machine goes, or real time; empty picks as fast as
    // possible without a window and real time with one.
    enum class Speed { Max, RealTime };
    std::optional<Speed> speed;
    // Seeds the game's random generator and the auto-player's own; auto-play runs without it
    // use kDefaultSeed, so they repeat too.
    std::optional<std::uint64_t> seed;
    static constexpr std::uint64_t kDefaultSeed = 1;
    // An SVG plot of money and income against time, written at the end of an auto-play run.
    std::string report;
    // The auto-player puts its finger away for good once this node is on show, so the game
    // holds still in that state (a hint waiting for the player) for a screenshot.
    std::string autoplayUntil;

    // Presses of named controls at game times, in that order, as a finger would tap them:
    // the way to reach a state (a menu open, a box on show) without the auto-player.
    struct Press {
        std::string control;
        double at = 0;
    };
    std::vector<Press> presses;
    // With --autoplay: one line of the game's health per minute of play appended to this file.
    std::string soakReport;
};

// `rollworks bench hotloop [--balls N] [--steps N]`: without --balls, every standard count runs.
struct HotLoopOptions {
    std::optional<long> balls;
    long steps = 3000;
};

// `rollworks bench game|window [--balls N] [--seconds S]`: without --balls, every standard
// count runs.
struct GameBenchOptions {
    std::optional<long> balls;
    double seconds = 20;  // of game time, timed after the saved balls are all out
    // Seconds timed per ball count in the window unless --seconds says otherwise.
    static constexpr double kWindowSeconds = 10;
};

// What one command line (or page address) asks for.
struct Invocation {
    enum class Command { Game, SaveDump, BenchHotLoop, BenchGame, BenchWindow };
    Command command = Command::Game;
    Options options;         // the game's
    std::string saveFile;    // save dump
    HotLoopOptions hotLoop;  // bench hotloop
    GameBenchOptions bench;  // bench game, bench window
    // --help (anywhere): the text to print on stdout, exit code 0.
    std::string help;
    std::string error;  // empty when the line is good
};

// `args` are the words after the program's name.
Invocation ParseInvocation(const std::vector<std::string>& args);

// A page address's query, split into its keys and values ("?a&b=c" gives {a, ""}, {b, c}),
// percent-decoded, '+' read as a space; a fragment ("#...") is left out, and an escape that
// is not two hex digits stays as written.
std::vector<std::pair<std::string, std::string>> QueryPairs(std::string_view query);

// The same options from a page address's query: each key is an option's name without its
// dashes (`seconds=120` is `--seconds 120`, `autoplay` is `--autoplay`), `bench=hotloop` is the
// `bench hotloop` subcommand. Options that name files or folders (the data folder, the
// screenshot, the reports) and keys that name no option are left out, each with a line in
// `ignored` saying why: a link must not choose where the game writes.
Invocation ParseQuery(const std::vector<std::pair<std::string, std::string>>& pairs, std::vector<std::string>& ignored);

// The game's own options alone (no subcommand); what the tests of the options read.
struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};
ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace rollworks
