/*
 * Clicks on the tap button start or restart a countdown that OnFrame advances, and two signals
 * report its start and its end. The button is listened to only between OnEnable and OnDisable.
 */
#include "game/input/ScreenTapManager.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "game/core/KorvaneUtils.h"

namespace rollworks {

void ScreenTapManager::StartTime() {
    // Zeroing the elapsed time before raising the signal gives a tap during a running countdown
    // the full speedUpTimerMax again.
    speedUpTimer = 0;
    startTimer = true;
    onTimerStarted.Invoke();
}

void ScreenTapManager::StopTime() {
    // The flag is cleared before listeners run, so a listener that calls StartTime keeps its new
    // countdown.
    startTimer = false;
    onTimerDone.Invoke();
}

void ScreenTapManager::OnEnable() {
    if (screenTapPanel) tapConnection_ = screenTapPanel->onClick.AddListener([this] { StartTime(); });
}

void ScreenTapManager::OnDisable() {
    if (screenTapPanel) screenTapPanel->onClick.RemoveListener(tapConnection_);
    tapConnection_ = {};
}

void ScreenTapManager::OnFrame() {
    if (startTimer) KorvaneUtils::IntervalInUpdate(speedUpTimer, speedUpTimerMax, [this] { StopTime(); });
}

void ScreenTapManager::Reflect(Fields& f) {
    f("screenTapPanel", screenTapPanel);
    f("speedUpTimerMax", speedUpTimerMax);
    f("maxSpeedTapCount", maxSpeedTapCount);
    f("onTimerDone", onTimerDone);
    f("onTimerStarted", onTimerStarted);
    f("speedUpTimer", speedUpTimer);
    f("startTimer", startTimer);
}

}  // namespace rollworks
