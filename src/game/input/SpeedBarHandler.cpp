/*
 * Tap signals are turned into a fill value that rises in steps and drains over time. A tap reaches
 * IncreaseFill, which stops any drain and starts a coroutine for one step; the end of the
 * countdown reaches DecreaseFill, which sets the flag OnFrame drains by. Both ways write through
 * SetFill, which keeps the value in range and updates the image.
 */
#include "game/input/SpeedBarHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/input/ScreenTapManager.h"

namespace rollworks {

void SpeedBarHandler::OnCreate() {
    if (screenTapManager) {
        startedConnection_ = screenTapManager->onTimerStarted.AddListener([this] { IncreaseFill(); });
        doneConnection_ = screenTapManager->onTimerDone.AddListener([this] { DecreaseFill(); });
        maxTapCount = screenTapManager->GetMaxSpeedTapCount();
    }
    SetFill(0);
}

void SpeedBarHandler::OnDisable() {
    // Subscribed at creation only, so a bar enabled anew no longer hears the taps.
    if (screenTapManager) {
        screenTapManager->onTimerStarted.RemoveListener(startedConnection_);
        screenTapManager->onTimerDone.RemoveListener(doneConnection_);
    }
}

void SpeedBarHandler::IncreaseFill() {
    decreaseFill = false;
    if (instant) {
        SetFill(1);
    } else {
        // The part of an interrupted step that was still to come is dropped.
        StopTask(increaseTask);
        // The new step starts from the fill reached so far. With five taps to full, a step from 0
        // to 0.2 interrupted at 0.1 is followed by one from 0.1 to 0.3.
        increaseTask = StartTask(COR_IncreaseFill());
    }
    onSpeedChanged.Invoke(fill_);
}

void SpeedBarHandler::DecreaseFill() {
    // Without instant mode this only raises the flag, and OnFrame does the draining.
    decreaseFill = true;
    if (instant) {
        SetFill(0);
        onSpeedChanged.Invoke(0);
    }
}

Task SpeedBarHandler::COR_IncreaseFill() {
    float t = 0;
    const float startFill = fill_;
    // The cast keeps the division in floating point; as integers, 1 / 5 would be 0 and a tap would
    // add nothing.
    const float endFill = startFill + 1.0f / static_cast<float>(maxTapCount);
    while (t < 1) {
        t += Time::Delta() / increaseDuration;
        // Clamping t makes the last frame land exactly on endFill. A zero duration with time
        // passing gives infinity, which clamps to 1 and finishes the step in one frame.
        SetFill(startFill + std::min(std::max(t, 0.0f), 1.0f) * (endFill - startFill));
        co_await NextFrame();
    }
    increaseTask = {};
}

void SpeedBarHandler::OnFrame() {
    if (!decreaseFill || instant) return;
    // At 0.5 per second a full bar is empty after two seconds.
    SetFill(fill_ - decreaseSpeed * Time::Delta());
    onSpeedChanged.Invoke(fill_);
}

void SpeedBarHandler::SetFill(float fill) {
    // A step over no time at all (0 / 0) must not poison the speed every ball reads.
    if (std::isnan(fill)) return;
    fill_ = std::clamp(fill, 0.0f, 1.0f);
    if (speedBarImage) speedBarImage->SetFillAmount(fill_);
}

void SpeedBarHandler::Reflect(Fields& f) {
    f("screenTapManager", screenTapManager);
    f("instant", instant);
    f("speedBarImage", speedBarImage);
    f("decreaseSpeed", decreaseSpeed);
    f("increaseDuration", increaseDuration);
    f("decreaseFill", decreaseFill);
    f("maxTapCount", maxTapCount);
    f("onSpeedChanged", onSpeedChanged);
}

}  // namespace rollworks
