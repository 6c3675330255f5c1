// What a long auto-play run shows about the game's health, one line per minute of play: the
// process's resident memory, the live tasks, listeners, nodes, physics bodies and tweens, the
// live balls against the saved record of the build, and every position, velocity or money
// value that is not a finite number. Counts that climb for hours show a leak; the checks show
// a record that drifted from the game or a value that broke. It watches and never changes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>

#include "engine/core/Ref.h"

namespace rollworks {

class BallSpawnManager;
class MergeAnimate;
class Scene;

class SoakReport {
public:
    struct Health {
        std::size_t residentKb = 0;
        std::size_t tasks = 0, listeners = 0, nodes = 0, bodies = 0, tweens = 0;
        int liveBalls = 0, savedBalls = 0;
        std::size_t notFinite = 0;  // positions, velocities and money
    };

    // Appends to `file`; `good()` tells whether it opened.
    explicit SoakReport(const std::filesystem::path& file);
    bool good() const { return out_.good(); }

    // After every frame: compares the live balls with the record (read as the game reads it at a
    // build change), and writes the minute's line.
    void Observe(const Scene& scene, double playSeconds);

    static Health Measure(const Scene& scene);
    // The live balls of the current build disagree with its saved counts while no restore runs.
    // The record holds a running animated merge of `merge` as done: its balls as the one it makes.
    static bool BallsDisagreeWithRecord(const BallSpawnManager& balls, const MergeAnimate* merge = nullptr);

    unsigned long framesChecked() const { return framesChecked_; }
    unsigned long framesDisagreeing() const { return framesDisagreeing_; }

private:
    std::ofstream out_;
    Ref<BallSpawnManager> balls_;
    Ref<MergeAnimate> merge_;
    double nextLine_ = 60;
    unsigned long frames_ = 0;
    unsigned long framesChecked_ = 0;
    unsigned long framesDisagreeing_ = 0;
};

}  // namespace rollworks
