// The run's plot: every sample on each curve, a marked line for every unlock, and numbers that
// are numbers also when the run earned nothing or has no samples at all.
#include <gtest/gtest.h>

#include <string>

#include "app/autoplay/SvgPlot.h"

namespace rollworks {
namespace {

// Checks the SVG text from PlotSvg by searching it for pieces of markup and labels, without
// parsing it. Count finds matches that do not overlap, which is how the tests tell how many curves
// and unlock lines were drawn. The remaining tests cover input with nothing to scale by and a file
// that cannot be opened.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

TEST(SvgPlotTest, PlotsBothCurvesAndMarksEachUnlock) {
    std::vector<ProgressReport::Sample> samples;
    // Samples run from 0 to 120 seconds with money rising to 10 * 120 = 1200, which gives the
    // "2:00" and "1.2K" labels checked below.
    for (int s = 0; s <= 120; ++s) samples.push_back({double(s), 10.0 * s, s / 2.0});
    // Each unlock is a time, a set and a build: {50, 1, 2} is labelled "1.2", while {100, 2, 1}
    // opens a set and is labelled "set 2".
    const std::string svg = PlotSvg(samples, {{0, 1, 1}, {50, 1, 2}, {100, 2, 1}});
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_EQ(Count(svg, "<polyline"), 2);
    EXPECT_EQ(Count(svg, "880.0,"), 2) << "each curve reaches the right edge at the last sample";
    EXPECT_EQ(Count(svg, "stroke-dasharray"), 3);
    EXPECT_NE(svg.find(">set 2<"), std::string::npos);
    EXPECT_NE(svg.find(">1.2<"), std::string::npos) << "set 1, build 2";
    EXPECT_NE(svg.find(">2:00<"), std::string::npos) << "the time axis ends at the last sample";
    EXPECT_NE(svg.find(">1.2K<"), std::string::npos) << "the money axis tops at the highest money";
}

TEST(SvgPlotTest, ARunWithoutEarningsOrSamplesStillDrawsNumbers) {
    // No samples leaves no time range, and all-zero samples leave a highest value of 0; dividing
    // by either would print nan or inf.
    for (const auto& samples :
         {std::vector<ProgressReport::Sample>{}, std::vector<ProgressReport::Sample>{{0, 0, 0}, {1, 0, 0}}}) {
        const std::string svg = PlotSvg(samples, {{0, 1, 1}});
        EXPECT_EQ(svg.find("nan"), std::string::npos) << svg;
        EXPECT_EQ(svg.find("inf"), std::string::npos) << svg;
    }
}

TEST(SvgPlotTest, AFileThatCannotBeWrittenIsAnError) {
    std::string error;
    EXPECT_FALSE(WritePlotSvg("/nonexistent-folder/run.svg", {}, {}, error));
    EXPECT_EQ(error, "cannot write the report /nonexistent-folder/run.svg");
}

}  // namespace
}  // namespace rollworks
