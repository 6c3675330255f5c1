// The hot loop of a busy build, measured: balls steered along a looping path by their own
// `Ball` behaviour every fixed step, falling off its end onto a floor that puts them back at
// the start, passing gates that count them. No ball touches another and no track holds them,
// so the figure is the steering, the simulation and the trigger entries alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rollworks {

struct HotLoopResult {
    int balls = 0;
    long steps = 0;  // timed fixed steps
    double microsPerBallStep = 0;
    std::uint64_t gateEntries = 0;  // during the timed steps
    std::uint64_t respawns = 0;     // balls put back at the start during the timed steps
    float pathLength = 0;
};

// Builds the scene, runs `warmupSteps` untimed fixed steps of 0.02 s, then times `steps` more.
HotLoopResult RunHotLoop(int balls, long steps, long warmupSteps = 50);

// "hotloop balls=N steps=N us_per_ball_step=X gates=N respawns=N path=X", without a newline:
// the line the command line and the page print.
std::string HotLoopLine(const HotLoopResult& result);

// The ball counts a bench runs: the one asked for, or the three it reports by default.
std::vector<long> BenchBallCounts(const std::optional<long>& asked);

}  // namespace rollworks
