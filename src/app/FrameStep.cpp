#include "app/FrameStep.h"

#include <algorithm>
#include <iostream>

#include "app/FrameDriver.h"
#include "app/FrameOverlay.h"
#include "app/FramePresenter.h"
#include "app/ProcessSignals.h"
#include "app/StartClock.h"
#include "app/WindowFrameHooks.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"

namespace rollworks {
namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;

double MillisecondsBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

FrameStep::FrameStep(FrameLoop& loop, FramePresenter* presenter, FrameStepSettings settings)
    : loop_(loop), presenter_(presenter), settings_(std::move(settings)) {
    if (!presenter_) return;
    renderer_.emplace([presenter]() -> FramePacket& { return presenter->packet(); });
    loop_.AddSystem(*renderer_);
}

FrameStep::~FrameStep() {
    if (renderer_) loop_.RemoveSystem(*renderer_);
}

void FrameStep::AddDriver(FrameDriver& driver) {
    drivers_.push_back(&driver);
    Input::SetSource(&driver.source());
}

void FrameStep::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    loop_.SetPaused(paused);
}

void FrameStep::Fail(const std::string& why) {
    std::cerr << "rollworks: " << why << "\n";
    exitCode_ = 1;
}

bool FrameStep::Advance(const FrameTick& tick) {
    if (endRequested_ || StopSignalReceived() || (settings_.frames && frames_ >= *settings_.frames)) running_ = false;
    if (!running_) return false;
    Input::SetScreenSize(glm::vec2(tick.drawable));
    const auto workStart = std::chrono::steady_clock::now();
    const float delta = hooks_ ? hooks_->NextDelta(loop_) : settings_.fixedFrames ? kFixedFrame : tick.realSeconds;
    for (FrameDriver* driver : drivers_) driver->BeforeFrame(loop_, delta);
    const bool draw = renderer_ && tick.draw;
    if (renderer_) renderer_->SetEnabled(draw);
    loop_.Step(delta);  // builds the frame's packet when drawing (FrameRenderer)
    AfterFrame();
    ++frames_;
    if (draw) {
        if (!Present(tick, workStart)) return running_ = false;
    } else {
        if (settings_.verbose) ReportFirstFrame(std::cerr, settings_.readyAt);
        if (hooks_) {
            WindowFrameCost cost;
            cost.workMilliseconds = MillisecondsBetween(workStart, std::chrono::steady_clock::now());
            cost.milliseconds = cost.workMilliseconds;
            if (!hooks_->Finished(loop_, cost)) running_ = false;
        }
    }
    if (settings_.frames && frames_ >= *settings_.frames) running_ = false;
    return running_;
}

void FrameStep::AfterFrame() {
    for (auto each = drivers_.begin(); each != drivers_.end();) {
        if ((*each)->AfterFrame(loop_)) {
            ++each;
        } else if (!player_) {
            running_ = false;
            ++each;
        } else {
            const int code = (*each)->Finish();
            if (exitCode_ == 0) exitCode_ = code;
            each = drivers_.erase(each);
            Input::SetSource(drivers_.empty() ? player_ : &drivers_.back()->source());
        }
    }
}

bool FrameStep::Present(const FrameTick& tick, std::chrono::steady_clock::time_point workStart) {
    const FrameShown before = presenter_->lastShown();
    FramePacket& packet = presenter_->packet();
    packet.overlay =
        overlay_ && overlay_->Draw(loop_.scene(), {tick.realSeconds * 1000.0f,
                                                   renderer_->buildMilliseconds() + before.drawMilliseconds,
                                                   before.drawCalls, settings_.rendering});
    const bool capture = !settings_.screenshot.empty() && Time::Now() + 1e-6 >= settings_.screenshotAt;
    packet.screenshotPath = capture ? settings_.screenshot : std::string();
    packet.screenshotSize = tick.drawable;
    // The overlay's layout is drawn from ImGui's own buffers, the screenshot is this frame's
    // and the first frame's report is when it is shown: these wait for the frame.
    const bool waitForFrame = packet.overlay || capture || (settings_.verbose && frames_ == 1);
    const auto handOver = std::chrono::steady_clock::now();
    if (!presenter_->Submit()) {
        Fail(presenter_->error());
        return false;
    }
    const auto handedOver = std::chrono::steady_clock::now();
    if (waitForFrame) presenter_->WaitUntilIdle();
    const FrameShown last = presenter_->lastShown();
    if (capture) {
        if (!last.screenshotError.empty()) Fail(last.screenshotError);
        running_ = false;
    }
    if (settings_.verbose) ReportFirstFrame(std::cerr, settings_.readyAt);
    // The interval between the two pictures shown last; before the second, from the first
    // frame's start.
    if (!shownStarted_) {
        previousShown_ = workStart;
        shownStarted_ = true;
    }
    if (last.frame != 0 && last.frame != shownFrame_) {
        shownInterval_ = MillisecondsBetween(previousShown_, last.shownAt);
        previousShown_ = last.shownAt;
        shownFrame_ = last.frame;
    }
    const double workMs = MillisecondsBetween(workStart, handOver);
    // The game step and the drawing run side by side: a frame costs the longer of the two.
    if (settings_.frameReport) frameTimes_.Add(std::max(workMs, last.renderMilliseconds), last.drawCalls);
    if (hooks_) {
        // Frames back to back as the game runs them, one in flight: a frame's time is from
        // the picture before it being shown to its own. The drawing side's figures are of
        // the frame shown last, the one before this frame's when a render thread draws.
        WindowFrameCost cost;
        cost.milliseconds = shownInterval_;
        cost.workMilliseconds = workMs;
        cost.drawMilliseconds = renderer_->buildMilliseconds();
        cost.finishMilliseconds = last.swapMilliseconds;
        cost.drawCalls = last.drawCalls;
        cost.meshTriangles = last.meshTriangles;
        cost.renderMilliseconds = last.renderMilliseconds;
        cost.glMilliseconds = last.drawMilliseconds;
        cost.waitMilliseconds = MillisecondsBetween(handOver, handedOver);
        if (!hooks_->Finished(loop_, cost)) running_ = false;
    }
    return true;
}

int FrameStep::Finish() {
    if (finished_) return exitCode_;
    finished_ = true;
    running_ = false;
    // The last frame is drawn before the scene goes; a renderer that failed on it fails the run.
    if (presenter_) {
        presenter_->WaitUntilIdle();
        if (presenter_->failed() && exitCode_ == 0) Fail(presenter_->error());
    }
    // The scene's disable hooks make its last saves, which the drivers' summaries count.
    loop_.Shutdown();
    for (FrameDriver* driver : drivers_) {
        const int code = driver->Finish();
        if (exitCode_ == 0) exitCode_ = code;
    }
    if (settings_.frameReport) std::cout << "rollworks: " << frameTimes_.Summary() << "\n";
    if (renderer_) {
        loop_.RemoveSystem(*renderer_);
        renderer_.reset();
    }
    Input::SetSource(nullptr);
    return exitCode_;
}

}  // namespace rollworks
