// The plot of an auto-play run: money and income per second against the time played, one
// panel each, with a marked line at every build and set reached. Plain SVG text, written by
// hand, that any browser shows.
#pragma once

#include <string>
#include <vector>

#include "app/autoplay/ProgressReport.h"

namespace rollworks {

std::string PlotSvg(const std::vector<ProgressReport::Sample>& samples,
                    const std::vector<ProgressReport::Unlock>& unlocks);
// Writes the plot to `path`; false with the reason in `error` when the file cannot be written.
bool WritePlotSvg(const std::string& path, const std::vector<ProgressReport::Sample>& samples,
                  const std::vector<ProgressReport::Unlock>& unlocks, std::string& error);

}  // namespace rollworks
