// Parses the rollworks command line into options; a bad option or value is an error with a
// one-line reason (exit code 2).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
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

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

// `rollworks bench hotloop [--balls N] [--steps N]`: without --balls, every standard count runs.
struct HotLoopOptions {
    std::optional<long> balls;
    long steps = 3000;
};

struct HotLoopParseResult {
    HotLoopOptions options;
    std::string error;  // empty when the command line is good
};

// `args` are the words after "bench hotloop".
HotLoopParseResult ParseHotLoopCommandLine(const std::vector<std::string>& args);

// `rollworks bench game|window [--balls N] [--seconds S]`: without --balls, every standard
// count runs.
struct GameBenchOptions {
    std::optional<long> balls;
    double seconds = 20;  // of game time, timed after the saved balls are all out
};

struct GameBenchParseResult {
    GameBenchOptions options;
    std::string error;  // empty when the command line is good
};

// `args` are the words after "bench game" or "bench window"; `seconds` is the default.
GameBenchParseResult ParseGameBenchCommandLine(const std::vector<std::string>& args, double seconds = 20);

}  // namespace rollworks
