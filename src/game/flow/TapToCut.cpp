/*
 * Converts taps on a panel into short bursts of knife movement. State changes from the unboxing
 * manager open and close the panel, a tap starts a burst and resets the timer, and OnFrame counts
 * the time and ends the burst. startCutting says whether cutting is allowed, isCutting whether a
 * burst is running, and OnFrame acts only when both hold.
 */
#include "game/flow/TapToCut.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventTrigger.h"
#include "game/core/KorvaneUtils.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/VibrationsManager.h"
#include "game/flow/UnboxingAnimationHandler.h"

namespace rollworks {

using UnboxingStates = UnboxingStateManager::UnboxingStates;

// Without a state manager nothing is subscribed, and OnDisable skips the unsubscribing by the same
// test.
void TapToCut::OnCreate() {
    if (!unboxingStateManager) return;
    stateChanged_ = unboxingStateManager->onUnboxingStateChanged.Subscribe(
        [this](Object*, const UnboxingStates& state) { OnStateChanged(state); });
    tutorialActive_ = unboxingStateManager->onUnboxingTutorialActive.Subscribe([this](Object*, const bool& active) {
        if (cuttingInfo) cuttingInfo->SetActive(active);
    });
}

// Both lambdas capture this, so their connections are released here.
void TapToCut::OnDisable() {
    if (!unboxingStateManager) return;
    unboxingStateManager->onUnboxingStateChanged.Unsubscribe(stateChanged_);
    unboxingStateManager->onUnboxingTutorialActive.Unsubscribe(tutorialActive_);
}

void TapToCut::OnStart() {
    startCutting = false;
    if (cutPanel)
        KorvaneUtils::AddEventTriggerListener(*cutPanel, PointerEventType::PointerClick,
                                              [this](PointerEventData& data) { IncreaseSpeed(data); });
}

// Runs for every state, so any state other than OpenBox hides the panel and stops the timer in
// OnFrame.
void TapToCut::OnStateChanged(UnboxingStates state) {
    startCutting = state == UnboxingStates::OpenBox;
    if (cutPanel) cutPanel->node().SetActive(startCutting);
}

void TapToCut::IncreaseSpeed(PointerEventData&) {
    isCutting = true;
    if (AudioManager::Instance)
        AudioManager::Instance->Play(KNIFECUTTING_SOUND_AND_VIBRATION_STRING, node().worldPosition(), false);
    if (VibrationsManager::Instance) VibrationsManager::Instance->Play(KNIFECUTTING_SOUND_AND_VIBRATION_STRING);
    if (unboxingAnimationHandler) unboxingAnimationHandler->SetKnifeCutSpeed(1);
    // A tap restarts the time instead of adding to it: with timerMax 0.5, a second tap 0.3 s after
    // the first ends the burst about 0.8 s after the first.
    timer = 0;
}

void TapToCut::OnFrame() {
    if (!startCutting || !isCutting) return;
    // The test comes before the addition, so the burst ends on the frame after the limit is
    // reached: with frames of 0.2 s and a limit of 0.5, the timer reads 0.2, 0.4, 0.6 and the
    // fourth frame stops the knife.
    if (timer >= timerMax) {
        if (unboxingAnimationHandler) unboxingAnimationHandler->SetKnifeCutSpeed(0);
        isCutting = false;
        timer = 0;
        // The sound is paused here between taps; the knife's own key-frame event is what stops it.
        if (AudioManager::Instance) AudioManager::Instance->Pause(KNIFECUTTING_SOUND_AND_VIBRATION_STRING);
    } else {
        timer += Time::Delta();
    }
}

void TapToCut::Reflect(Fields& f) {
    f("unboxingStateManager", unboxingStateManager);
    f("unboxingAnimationHandler", unboxingAnimationHandler);
    f("cutPanel", cutPanel);
    f("cuttingInfo", cuttingInfo);
    f("timerMax", timerMax);
    f("timer", timer);
    f("isCutting", isCutting);
    f("startCutting", startCutting);
}

}  // namespace rollworks
