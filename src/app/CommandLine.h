// Parses the rollworks command line into options; a bad option or value is an error with a
// one-line reason (exit code 2).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rollworks {

struct Options {
    bool headless = false;
    bool help = false;
    // Frames to run before exiting; empty runs until the window is closed.
    std::optional<long> frames;
    std::string dataDir;
    // A scene file of the asset folder's scenes/ by name ("showcase"); empty runs an empty scene.
    std::string scene;
    // Save a PNG of the window to this file once `screenshotAt` seconds of game time have
    // passed, then exit. Screenshot runs step fixed 1/60 s frames, so the image is repeatable.
    std::string screenshot;
    double screenshotAt = 0;
    // Samples per pixel of the window's picture (1: none); empty chooses by the renderer.
    std::optional<int> msaa;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace rollworks
