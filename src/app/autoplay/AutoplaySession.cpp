/*
 * Lets the player act before each frame, then has the report, and the soak report if one was asked
 * for, observe the scene after it. The soak report, the progress bar and the time limit all read
 * the report's clock, so the player must observe first. Finish settles the saves, prints the
 * summary and plots what the report gathered.
 */
#include "app/autoplay/AutoplaySession.h"

#include <ostream>

#include "app/autoplay/SaveSummary.h"
#include "app/autoplay/SvgPlot.h"
#include "engine/core/FrameLoop.h"
#include "game/core/SaveHealth.h"
#include "game/core/SaveSystem.h"

namespace rollworks {

AutoplaySession::AutoplaySession(const Options& options, std::ostream& out, std::ostream& err, bool progressBar)
    : player_(options.seed.value_or(Options::kDefaultSeed), out),
      err_(err),
      seconds_(options.seconds),
      frames_(options.frames),
      reportPath_(options.report),
      progressBar_(progressBar),
      savesAtStart_(SaveHealth::Get()) {
    if (!options.autoplayUntil.empty()) player_.StopOnceShown(options.autoplayUntil);
    if (!options.soakReport.empty()) {
        soak_ = std::make_unique<SoakReport>(options.soakReport);
        if (!soak_->good()) err_ << "rollworks: cannot write the soak report " << options.soakReport << "\n";
    }
    if (!progressBar_) return;
    // The bar and the lines share the terminal: the bar steps aside for each line and comes
    // back on the next frame.
    player_.report().SetBeforeLine([this] {
        // Below ten hours the bar takes at most 55 columns (43 for the brackets, cells and space,
        // 5 for "100% ", 7 for "1:00:00"), so 60 blanks wipe it.
        err_ << "\r" << std::string(kBarWidth + 20, ' ') << "\r" << std::flush;
        // No percentage drawn is -1, so the next call redraws even at an unchanged value.
        barPercent_ = -1;
    });
}

void AutoplaySession::BeforeFrame(FrameLoop& loop, float realDelta) {
    player_.BeforeFrame(loop.scene(), realDelta);
}

bool AutoplaySession::AfterFrame(FrameLoop& loop) {
    player_.AfterFrame(loop.scene());
    if (soak_ && loop.scene()) soak_->Observe(*loop.scene(), player_.report().time());
    ++framesRun_;
    if (progressBar_) DrawProgressBar(false);
    // The tolerance lets a 60 s run end at 59.9999995 s instead of taking another frame.
    if (seconds_ && player_.report().time() + 1e-6 >= *seconds_) return false;
    return !(frames_ && framesRun_ >= *frames_);
}

void AutoplaySession::DrawProgressBar(bool last) {
    if (!seconds_) return;
    // 45 s of 60 s gives 75, which fills 30 of the 40 cells.
    const int percent = last ? 100 : static_cast<int>(100 * player_.report().time() / *seconds_);
    if (percent == barPercent_ && !last) return;
    barPercent_ = percent;
    const int filled = percent * kBarWidth / 100;
    err_ << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
         << std::string(static_cast<std::size_t>(kBarWidth - filled), '.') << "] " << percent << "% "
         << ProgressReport::Clock(player_.report().time()) << (last ? "\n" : "") << std::flush;
}

int AutoplaySession::Finish() {
    if (progressBar_) DrawProgressBar(true);
    // Taken before waiting for the saves, so that wait is not counted.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    // The last saves are done or failed before the summary counts them.
    SaveSystem::FinishWrites();
    // This run's writes alone, when a process plays more than one run (tests).
    SaveHealth::Figures saves = SaveHealth::Get();
    saves.done -= savesAtStart_.done;
    saves.failed -= savesAtStart_.failed;
    // The text may stem from an earlier run in this process.
    if (saves.failed == 0) saves.firstError.clear();
    player_.report().PrintSummary(wall, SaveSummaryLine(saves, SaveSystem::SaveFilePath()));
    if (reportPath_.empty()) return 0;
    std::string error;
    if (!WritePlotSvg(reportPath_, player_.report().samples(), player_.report().unlocks(), error)) {
        err_ << "rollworks: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace rollworks
