/*
 * Runs the windowed game from a bench save and times a fixed number of its frames, using hooks
 * called from the window's frame loop. RunWindowBench prepares the save and the seed, then hands a
 * BenchFrames to WindowApp::Run. NextDelta moves the run from Restore through Settle to Timing and
 * picks each frame's step, while Finished records costs and returns false to end the run. Both
 * write straight into the caller's result, which must outlive the hooks.
 */
#include "app/bench/WindowBench.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <glm/geometric.hpp>
#include <iostream>
#include <vector>

#include "app/CommandLine.h"
#include "app/SeededRun.h"
#include "app/WindowApp.h"
#include "app/WindowFrameHooks.h"
#include "app/bench/BenchSave.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "game/balls/BallSpawnManager.h"

namespace rollworks {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Longer than the restore's 0.25 s between balls, so every restore frame lets one more out.
constexpr float kRestoreFrame = Time::kMaximumDelta;
// After the last saved ball is out, the line of balls settles on the track for this long.
constexpr double kSettleSeconds = 3;
constexpr float kCrawl = 0.2f;

// Takes its own copy because nth_element reorders the values. An even count gives the upper of the
// two middle values, not their mean: 1, 2, 3, 4 has middle index 2 and gives 3.
template <class T>
T Median(std::vector<T> values) {
    if (values.empty()) return T{};
    const auto middle = values.begin() + static_cast<long>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// This clock adds up the CPU time of all threads, so the difference of two readings can exceed the
// wall time between them.
double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

class BenchFrames : public WindowFrameHooks {
public:
    BenchFrames(int balls, long frames, WindowBenchResult& result)
        : balls_(balls), framesToTime_(frames), result_(result) {}

    bool Started(FrameLoop& loop, std::string& error) override {
        spawner_ = RaiseBallLimit(loop, balls_, error);
        // One full restore frame per ball plus 30 s of slack, measured on Time::Now, whereas
        // start_ reads the wall clock.
        restoreLimit_ = Time::Now() + balls_ * static_cast<double>(kRestoreFrame) + 30;
        start_ = std::chrono::steady_clock::now();
        return spawner_ != nullptr;
    }

    float NextDelta(FrameLoop& loop) override {
        // Both tests are needed: a spawner that has finished with fewer balls than asked for stays
        // in Restore until Finished gives up at the limit.
        if (phase_ == Phase::Restore && spawner_->finishedSpawning &&
            static_cast<int>(spawner_->ballList.size()) >= balls_) {
            phase_ = Phase::Settle;
            settleUntil_ = Time::Now() + kSettleSeconds;
        }
        if (phase_ == Phase::Settle && Time::Now() >= settleUntil_) {
            phase_ = Phase::Timing;
            result_.restoreWallSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
            // Counted after settling, so balls lost during those seconds are not included.
            result_.liveBalls = static_cast<int>(spawner_->ballList.size());
            const BuildProgress progress = CurrentBuildProgress(loop);
            result_.piecesPlaced = progress.placed;
            result_.pieceCount = progress.count;
            cpuStart_ = ProcessCpuMilliseconds();
            // For a profiler attached from outside: what follows is what is timed.
            std::cerr << "rollworks: timing " << framesToTime_ << " frames from now\n" << std::flush;
        }
        // Read after the switches above, so the first settling frame already runs at 1/60 s.
        return phase_ == Phase::Restore ? kRestoreFrame : kFrame;
    }

    bool Finished(FrameLoop&, const WindowFrameCost& cost) override {
        // Giving up here leaves timed_ at 0, which makes timed() false, since at least one frame
        // is always asked for.
        if (phase_ == Phase::Restore && Time::Now() > restoreLimit_) {
            result_.liveBalls = static_cast<int>(spawner_->ballList.size());
            return false;
        }
        if (phase_ != Phase::Timing) return true;
        report_.Add(cost.milliseconds, cost.drawCalls);
        workMs_.push_back(cost.workMilliseconds);
        drawMs_.push_back(cost.drawMilliseconds);
        finishMs_.push_back(cost.finishMilliseconds);
        renderMs_.push_back(cost.renderMilliseconds);
        glMs_.push_back(cost.glMilliseconds);
        waitMs_.push_back(cost.waitMilliseconds);
        triangles_.push_back(static_cast<long>(cost.meshTriangles));
        if (++timed_ < framesToTime_) return true;
        // Read before the medians are worked out, so the sorting is not charged to the frames.
        result_.cpuMsPerFrame = (ProcessCpuMilliseconds() - cpuStart_) / static_cast<double>(timed_);
        result_.frames = report_.Sum(0);
        result_.workMs = Median(workMs_);
        result_.drawMs = Median(drawMs_);
        result_.finishMs = Median(finishMs_);
        result_.renderMs = Median(renderMs_);
        result_.glMs = Median(glMs_);
        result_.waitMs = Median(waitMs_);
        result_.meshTriangles = Median(triangles_);
        for (const Ref<Ball>& ball : spawner_->ballList)
            if (ball && ball->rb && glm::length(ball->rb->velocity()) > kCrawl) ++result_.rollingBalls;
        return false;
    }

    // Equality is enough because Finished ends the run on the frame that reaches the count.
    bool timed() const { return timed_ == framesToTime_; }

private:
    enum class Phase { Restore, Settle, Timing };
    const int balls_;
    const long framesToTime_;
    WindowBenchResult& result_;
    BallSpawnManager* spawner_ = nullptr;
    Phase phase_ = Phase::Restore;
    // The first two are Time::Now seconds; cpuStart_ is in milliseconds of process CPU time.
    double restoreLimit_ = 0, settleUntil_ = 0, cpuStart_ = 0;
    std::chrono::steady_clock::time_point start_;
    FrameTimeReport report_;
    std::vector<double> workMs_, drawMs_, finishMs_, renderMs_, glMs_, waitMs_;
    std::vector<long> triangles_;
    long timed_ = 0;
};

}  // namespace

WindowBenchResult RunWindowBench(int balls, double seconds, std::string& error) {
    WindowBenchResult result;
    result.balls = balls;
    const BenchRun run(balls);
    // The same balls' chances in every run of the bench.
    SeedRun(Options::kDefaultSeed);

    Options options;
    options.dataDir = run.folder().string();
    // Rounded to the nearest frame and never below one: 2.51 s is 150.6 frames, which becomes 151.
    BenchFrames frames(balls, std::max(1L, static_cast<long>(seconds * 60 + 0.5)), result);
    const int code = WindowApp::Run(options, &frames);
    if (code != 0)
        error = "the window did not run (see above)";
    else if (!frames.timed())
        error = "the saved balls were not all out in time (" + std::to_string(result.liveBalls) + " of " +
                std::to_string(balls) + ")";
    return result;
}

}  // namespace rollworks
