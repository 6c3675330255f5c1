/*
 * Keeps two parallel lists, one entry per frame in each, and works out figures only when asked.
 * Summary formats what Sum computes, and Sum ranks copies, so the recorded order survives and
 * frames can still be added afterwards.
 */
#include "app/FrameTimeReport.h"

#include <algorithm>
#include <cstdio>

namespace rollworks {
namespace {

// The value at `share` of the sorted values (nearest rank).
template <class T>
T AtShare(std::vector<T> values, double share) {
    std::sort(values.begin(), values.end());
    // Adding 0.5 before truncation rounds to the nearest index: for ten values, 0.99 gives 8.91 +
    // 0.5 = 9.41, so index 9, and 0.5 gives index 5, the upper of the middle two.
    const auto rank = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(rank, values.size() - 1)];
}

}  // namespace

void FrameTimeReport::Add(double milliseconds, int drawCalls) {
    milliseconds_.push_back(milliseconds);
    drawCalls_.push_back(drawCalls);
}

FrameTimeReport::Figures FrameTimeReport::Sum(std::size_t warmUp) const {
    const std::size_t skip = milliseconds_.size() > warmUp ? warmUp : 0;
    const std::vector<double> times(milliseconds_.begin() + static_cast<long>(skip), milliseconds_.end());
    const std::vector<int> calls(drawCalls_.begin() + static_cast<long>(skip), drawCalls_.end());
    Figures figures;
    figures.frames = times.size();
    // AtShare and max_element need at least one value, so an empty report keeps its zero figures.
    if (times.empty()) return figures;
    figures.medianMs = AtShare(times, 0.5);
    figures.percentile99Ms = AtShare(times, 0.99);
    figures.drawCallsMedian = AtShare(calls, 0.5);
    figures.drawCallsMost = *std::max_element(calls.begin(), calls.end());
    return figures;
}

std::string FrameTimeReport::Summary(std::size_t warmUp) const {
    const Figures f = Sum(warmUp);
    if (f.frames == 0) return "frames 0";
    char line[200];
    std::snprintf(line, sizeof line,
                  "frames %zu: work median %.1f ms, 99th percentile %.1f ms, draw calls median %d, most %d", f.frames,
                  f.medianMs, f.percentile99Ms, f.drawCallsMedian, f.drawCallsMost);
    return line;
}

}  // namespace rollworks
