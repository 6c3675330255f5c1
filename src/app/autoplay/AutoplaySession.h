// One auto-play run from its first frame to its summary: the player, the stop after the
// chosen play time (or frame count), the progress bar, the summary and the plot: a frame
// driver of the frame step, headless or in a window.
#pragma once

#include <chrono>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/FrameDriver.h"
#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/SoakReport.h"
#include "game/core/SaveHealth.h"

namespace rollworks {

class AutoplaySession : public FrameDriver {
public:
    // `progressBar`: draw a bar on `err` while the run goes (when the lines go to a terminal).
    AutoplaySession(const Options& options, std::ostream& out, std::ostream& err, bool progressBar);

    InputSource& source() override { return player_.source(); }
    void BeforeFrame(FrameLoop& loop, float realDelta) override;
    bool AfterFrame(FrameLoop& loop) override;
    // Prints the summary and writes the plot; the process's exit code (1 when the plot could
    // not be written).
    int Finish() override;

    const AutoPlayer& player() const { return player_; }

private:
    void DrawProgressBar(bool last);
    static constexpr int kBarWidth = 40;

    AutoPlayer player_;
    std::unique_ptr<SoakReport> soak_;
    std::ostream& err_;
    std::optional<double> seconds_;
    std::optional<long> frames_;
    long framesRun_ = 0;
    std::string reportPath_;
    bool progressBar_;
    int barPercent_ = -1;
    SaveHealth::Figures savesAtStart_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace rollworks
