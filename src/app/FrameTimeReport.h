// What the window's frames cost: the time of each frame's own work (input, the game's step,
// drawing and handing the picture over, without the frame cap's sleep) and its draw calls,
// summed up as the median and the 99th percentile when the window closes (--frame-report).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace rollworks {

class FrameTimeReport {
public:
    struct Figures {
        std::size_t frames = 0;
        double medianMs = 0, percentile99Ms = 0;
        int drawCallsMedian = 0, drawCallsMost = 0;
    };

    void Add(double milliseconds, int drawCalls);
    // The frames after the first `warmUp` (shader compiles, first uploads), or all of them
    // when there are no more than that.
    Figures Sum(std::size_t warmUp = 30) const;
    // "frames 600: work median 12.3 ms, 99th percentile 20.1 ms, draw calls median 21, most 24".
    std::string Summary(std::size_t warmUp = 30) const;

private:
    std::vector<double> milliseconds_;
    std::vector<int> drawCalls_;
};

}  // namespace rollworks
