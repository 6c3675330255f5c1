// Closest-time queries of a ball following its path, on loops of about 100 and 10,000
// vertices at the same spacing: the hinted search should cost the same on both.
#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "engine/path/VertexPath.h"

namespace rollworks {
namespace {

BezierPath Loop(int anchors, float radius) {
    BezierPath path;
    path.isClosed = true;
    const float step = glm::two_pi<float>() / static_cast<float>(anchors);
    auto at = [radius](float a) { return glm::vec3(radius * std::cos(a), 3 * std::sin(3 * a), radius * std::sin(a)); };
    for (int i = 0; i < anchors; ++i) {
        const float a = step * static_cast<float>(i);
        const glm::vec3 handle = (at(a + 0.01f) - at(a - 0.01f)) / 0.02f * (step / 3);
        path.anchors.push_back({at(a), -handle, handle});
    }
    return path;
}

void ClosestTime(benchmark::State& state) {
    const bool longPath = state.range(0) > 1000;
    const VertexPath path(longPath ? Loop(256, 955) : Loop(8, 9.5f), 0.6f, PathPlacement::Identity());
    // A ball 0.3 units off the path, 0.2 units further along at each physics step.
    std::vector<glm::vec3> steps;
    TimeOnPath scratch;
    for (float t = 0; t < 1; t += 0.2f / path.length())
        steps.push_back(path.GetPointAtTime(t, EndOfPathInstruction::Loop, PathPlacement::Identity(), scratch) +
                        glm::vec3(0, 0.3f, 0));
    const PathPlacement placement = PathPlacement::Identity();
    TimeOnPath record;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.GetClosestTimeOnPath(steps[i], placement, record));
        if (++i == steps.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["vertices"] = static_cast<double>(path.NumPoints());
}
BENCHMARK(ClosestTime)->Arg(100)->Arg(10000);

}  // namespace
}  // namespace rollworks
