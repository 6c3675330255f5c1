// One frame of the game, advanced and (given a presenter) drawn, and nothing more: it never
// waits for time to pass nor loops, so the desktop's loop and a browser's animation-frame
// callback both call it, once per frame. Around the game's own step it runs the drivers that
// play instead of a person (the auto-player, scheduled presses), the benchmarks' hooks, the
// overlay, the screenshot and the frame-time figures. The caller owns the clock (it passes
// the real seconds since the last frame), the window's events and any pacing.
//
//     FrameStep step(session.loop(), &presenter, settings);
//     step.AddDriver(autoplay);                   // optional
//     while (step.Advance({realSeconds, drawableSize})) { /* pace */ }
//     return step.Finish();                       // exit code
#pragma once

#include <atomic>
#include <chrono>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/FrameRenderer.h"
#include "app/FrameTimeReport.h"

namespace rollworks {

class FrameDriver;
class FrameLoop;
class InputSource;
class FrameOverlay;
class FramePresenter;
class WindowFrameHooks;

struct FrameStepSettings {
    // Every frame advances 1/60 s of game time whatever the real time (captures, benchmarks,
    // an auto-player at full speed); otherwise the frame advances by the real seconds.
    bool fixedFrames = false;
    // The run ends after this many frames.
    std::optional<long> frames;
    // Saves the picture to this file once `screenshotAt` seconds of game time have passed,
    // then ends the run. Needs a presenter.
    std::string screenshot;
    double screenshotAt = 0;
    // Collects each frame's work and draw calls for Finish's summary line.
    bool frameReport = false;
    // Reports the time from the process's start to the first frame on stderr; `readyAt` is
    // when the content had loaded (MillisecondsSinceStart).
    bool verbose = false;
    double readyAt = 0;
    // The renderer's description, for the overlay.
    std::string rendering;
};

// What the caller tells each frame.
struct FrameTick {
    // Real seconds since the previous frame.
    float realSeconds = 1.0f / 60.0f;
    // The picture's size in pixels (the pointer's screen).
    glm::ivec2 drawable{540, 960};
    // False steps the game without building or drawing a picture (a browser page running the
    // game faster than it draws, several steps per animation frame).
    bool draw = true;
};

class FrameStep {
public:
    // `presenter` null runs the game without drawing (headless).
    FrameStep(FrameLoop& loop, FramePresenter* presenter, FrameStepSettings settings);
    ~FrameStep();
    FrameStep(const FrameStep&) = delete;
    FrameStep& operator=(const FrameStep&) = delete;

    // A driver sees every frame before and after the game steps; its input source replaces
    // the current one (the last added wins). It must outlive the step.
    void AddDriver(FrameDriver& driver);
    // Once a driver's run is over the run goes on under `player`'s input (a page whose
    // auto-player has played its time hands the game to the person at it): the driver ends
    // (its Finish) and leaves. Without this, a driver's end is the run's end.
    void KeepRunningAfterDrivers(InputSource& player) { player_ = &player; }
    // A benchmark's hooks choose each frame's game time and see what it cost.
    void SetHooks(WindowFrameHooks* hooks) { hooks_ = hooks; }
    void SetOverlay(FrameOverlay* overlay) { overlay_ = overlay; }
    // The game's pause hook: a hidden page, a minimised or unfocused window.
    void SetPaused(bool paused);

    // Advances the game one frame and hands its picture over. False once the run is over
    // (a driver or hook ended it, the frame count was reached, the screenshot was taken, or
    // drawing failed); call Finish then. Calls after that do nothing.
    bool Advance(const FrameTick& tick);
    bool running() const { return running_ && !endRequested_; }
    // Whether a driver still plays (before KeepRunningAfterDrivers hands the game over).
    bool driven() const { return !drivers_.empty(); }
    // Ends the run before the next frame, as closing the window does; safe from another
    // thread or a signal handler (a SIGTERM that should end the game cleanly).
    void RequestEnd() { endRequested_ = true; }
    long frames() const { return frames_; }
    // Ends the run: the drivers' own ends (summaries, reports), the frame report, the last
    // frame drawn, the scene shut down. The process's exit code: 0, or 1 when something
    // failed (a missed press, an unwritable plot, a failed screenshot or renderer). Once.
    int Finish();

private:
    bool Present(const FrameTick& tick, std::chrono::steady_clock::time_point workStart);
    void Fail(const std::string& why);
    // The drivers after the frame: each whose run is over ends the run, or leaves it.
    void AfterFrame();

    FrameLoop& loop_;
    FramePresenter* presenter_;
    FrameStepSettings settings_;
    std::optional<FrameRenderer> renderer_;
    std::vector<FrameDriver*> drivers_;
    InputSource* player_ = nullptr;
    WindowFrameHooks* hooks_ = nullptr;
    FrameOverlay* overlay_ = nullptr;
    bool running_ = true, finished_ = false, paused_ = false;
    std::atomic<bool> endRequested_{false};
    static_assert(std::atomic<bool>::is_always_lock_free, "RequestEnd is for signal handlers");
    long frames_ = 0;
    int exitCode_ = 0;
    FrameTimeReport frameTimes_;
    // The interval between the two pictures shown last.
    long shownFrame_ = 0;
    bool shownStarted_ = false;
    std::chrono::steady_clock::time_point previousShown_{};
    double shownInterval_ = 0;
};

}  // namespace rollworks
