/*
 * Turns a run's samples and unlocks into one SVG text and, on request, writes it to disk. A first
 * pass over the samples finds the largest time, money and income, which set the scales of two
 * stacked panels; after that, drawing maps values to coordinates through those panels. Both panels
 * share the time scale and side margins, so an x worked out with one also fits the other. Elements
 * are written back to front: background, curves, unlock lines, then the time labels.
 */
#include "app/autoplay/SvgPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace rollworks {
namespace {

// Layout in SVG units: the plot area is 900 - 80 - 20 = 800 wide, and the left margin holds the
// value labels.
constexpr double kWidth = 900, kPanelHeight = 260, kLeft = 80, kRight = 20, kTop = 30, kGap = 50;

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Axis labels that stay short for large money: 1.5K, 2.3M, 4.0B.
std::string Short(double value) {
    // Division stops at the last suffix, so 1500 gives 1.5K while 5e15 gives 5000.0T. Values below
    // 1000 get no suffix and no decimals.
    const char* suffixes[] = {"", "K", "M", "B", "T"};
    int index = 0;
    while (std::fabs(value) >= 1000 && index < 4) value /= 1000, ++index;
    char text[32];
    std::snprintf(text, sizeof text, index ? "%.1f%s" : "%.0f%s", value, suffixes[index]);
    return text;
}

// The scale of one panel. A largest time or value of zero puts points on the left or bottom edge
// instead of dividing by zero.
struct Panel {
    double top;
    double maxValue;
    double maxTime;
    double X(double time) const { return kLeft + (kWidth - kLeft - kRight) * (maxTime > 0 ? time / maxTime : 0); }
    // SVG y grows downwards, hence the 1 minus: with top 30, half the largest value lands at 30 +
    // 260 * 0.5 = 160.
    double Y(double value) const { return top + kPanelHeight * (1 - (maxValue > 0 ? value / maxValue : 0)); }
};

// `field` picks which member of a sample is plotted, so the same code draws money and income.
void DrawPanel(std::ostringstream& svg, const Panel& panel, const std::vector<ProgressReport::Sample>& samples,
               double ProgressReport::Sample::*field, const char* title, const char* colour) {
    svg << "<rect x='" << kLeft << "' y='" << panel.top << "' width='" << kWidth - kLeft - kRight << "' height='"
        << kPanelHeight << "' fill='none' stroke='#888'/>\n";
    svg << "<text x='" << kLeft << "' y='" << panel.top - 8 << "' font-size='14'>" << title << "</text>\n";
    for (int tick = 0; tick <= 4; ++tick) {
        // Five labels at quarters of the largest value; the 4 added to y below lowers the text so
        // that it centres on its level.
        const double value = panel.maxValue * tick / 4;
        svg << "<text x='" << kLeft - 6 << "' y='" << Number(panel.Y(value) + 4)
            << "' font-size='11' text-anchor='end'>" << Short(value) << "</text>\n";
    }
    svg << "<polyline fill='none' stroke='" << colour << "' stroke-width='1.5' points='";
    for (const ProgressReport::Sample& sample : samples)
        svg << Number(panel.X(sample.time)) << "," << Number(panel.Y(sample.*field)) << " ";
    svg << "'/>\n";
}

}  // namespace

std::string PlotSvg(const std::vector<ProgressReport::Sample>& samples,
                    const std::vector<ProgressReport::Unlock>& unlocks) {
    double maxTime = 0, maxMoney = 0, maxIncome = 0;
    for (const ProgressReport::Sample& s : samples) {
        maxTime = std::max(maxTime, s.time);
        maxMoney = std::max(maxMoney, s.money);
        maxIncome = std::max(maxIncome, s.income);
    }
    // Comes to 30 + 2 * 260 + 50 + 40 = 640; the last 40 leave room for the time labels.
    const double height = kTop + 2 * kPanelHeight + kGap + 40;
    const Panel money{kTop, maxMoney, maxTime};
    const Panel income{kTop + kPanelHeight + kGap, maxIncome, maxTime};
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << kWidth << "' height='" << height
        << "' font-family='sans-serif'>\n<rect width='100%' height='100%' fill='white'/>\n";
    DrawPanel(svg, money, samples, &ProgressReport::Sample::money, "money", "#1f6fb4");
    DrawPanel(svg, income, samples, &ProgressReport::Sample::income, "income per second", "#2a9d3c");
    for (const ProgressReport::Unlock& unlock : unlocks) {
        const double x = money.X(unlock.time);
        // Build 1 is taken as the start of a set: it gets the red line and a label such as "set
        // 3", others an orange line and "3.2".
        const bool newSet = unlock.build == 1;
        svg << "<line x1='" << Number(x) << "' y1='" << kTop << "' x2='" << Number(x) << "' y2='"
            << income.top + kPanelHeight << "' stroke='" << (newSet ? "#c0392b" : "#e67e22")
            << "' stroke-dasharray='4,3'/>\n";
        svg << "<text x='" << Number(x + 2) << "' y='" << kTop + 12 << "' font-size='10' fill='#c0392b'>"
            << (newSet ? "set " + std::to_string(unlock.set)
                       : std::to_string(unlock.set) + "." + std::to_string(unlock.build))
            << "</text>\n";
    }
    // The lower panel starts at 340 and ends at 600, so the labels sit at 616, inside the height
    // of 640.
    const double axisY = income.top + kPanelHeight + 16;
    for (int tick = 0; tick <= 5; ++tick) {
        const double time = maxTime * tick / 5;
        svg << "<text x='" << Number(income.X(time)) << "' y='" << axisY << "' font-size='11' text-anchor='middle'>"
            << ProgressReport::Clock(time) << "</text>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

bool WritePlotSvg(const std::string& path, const std::vector<ProgressReport::Sample>& samples,
                  const std::vector<ProgressReport::Unlock>& unlocks, std::string& error) {
    // A failed open leaves the stream false, so the plot is not built and the test below reports
    // the error.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file << PlotSvg(samples, unlocks);
    if (!file) {
        error = "cannot write the report " + path;
        return false;
    }
    return true;
}

}  // namespace rollworks
