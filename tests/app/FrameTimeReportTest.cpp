// The frame report's figures: the warm-up left out, the median and 99th percentile by rank.
#include "app/FrameTimeReport.h"

#include <gtest/gtest.h>

namespace rollworks {
namespace {

TEST(FrameTimeReportTest, SumsUpTheFramesAfterTheWarmUp) {
    FrameTimeReport report;
    EXPECT_EQ(report.Summary(), "frames 0");
    report.Add(500, 90);  // a first frame that compiles its shaders
    for (int i = 1; i <= 100; ++i) report.Add(i, i == 100 ? 30 : 20);
    EXPECT_EQ(report.Summary(1),
              "frames 100: work median 51.0 ms, 99th percentile 99.0 ms, draw calls median 20, most 30");
    EXPECT_EQ(report.Summary(1000).substr(0, 10), "frames 101") << "too few frames to leave any out";
}

}  // namespace
}  // namespace rollworks
