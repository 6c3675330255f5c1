/*
 * Translates unboxing states into animation calls on the box and the knife. The manager's event
 * reaches OnStateChanged, which picks the clips and, for ShowKnife alone, also schedules the
 * following state. The knife's speed carries over between states: OpenBox sets it to 0,
 * SetKnifeCutSpeed can change it from outside while the cut is held, and DropSetPieces puts it
 * back to 1.
 */
#include "game/flow/UnboxingAnimationHandler.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/Reflect.h"

namespace rollworks {

using UnboxingStates = UnboxingStateManager::UnboxingStates;

void UnboxingAnimationHandler::OnCreate() {
    if (unboxingStateManager)
        stateChanged_ = unboxingStateManager->onUnboxingStateChanged.Subscribe(
            [this](Object*, const UnboxingStates& state) { OnStateChanged(state); });
}

// BuyBox leaves the knife alone, so it makes no difference whether this runs before or after the
// manager raises that first state.
void UnboxingAnimationHandler::OnStart() {
    if (knifeVisual) knifeVisual->SetActive(false);
}

void UnboxingAnimationHandler::OnDisable() {
    if (unboxingStateManager) unboxingStateManager->onUnboxingStateChanged.Unsubscribe(stateChanged_);
}

// Takes whole numbers: 0 freezes the knife's clip and 1 plays it at its normal pace.
void UnboxingAnimationHandler::SetKnifeCutSpeed(int v) {
    if (knifeAnimator) knifeAnimator->SetSpeed(static_cast<float>(v));
}

void UnboxingAnimationHandler::OnStateChanged(UnboxingStates state) {
    switch (state) {
        case UnboxingStates::BuyBox:
            break;
        case UnboxingStates::ShowBox:
            if (knifeVisual) knifeVisual->SetActive(true);
            PlayBox(BOX_IN_ANIMATION);
            break;
        case UnboxingStates::ShowKnife:
            PlayKnife(KNIFE_IN_ANIMATION);
            // No tap is needed to leave this state: the delayed call leads from ShowKnife (2) to
            // OpenBox (3), whose cut clip then takes over from the arrival clip.
            if (unboxingStateManager) unboxingStateManager->MoveOn(delayBeforKnifeStartCutting);
            break;
        case UnboxingStates::OpenBox:
            // Held at the start of the cut: only the player's taps move it on.
            SetKnifeCutSpeed(0);
            PlayKnife(KNIFE_CUT_ANIMATION);
            break;
        case UnboxingStates::DropSetPieces:
            PlayBox(BOX_OPEN_ANIMATION);
            // The last tap's cutting time may have run out as the cut ended; the knife leaves
            // at its own pace all the same instead of hanging in the box.
            SetKnifeCutSpeed(1);
            PlayKnife(KNIFE_OUT_ANIMATION);
            break;
        case UnboxingStates::RemoveBox:
            PlayBox(BOX_OUT_ANIMATION);
            break;
    }
}

void UnboxingAnimationHandler::PlayBox(const char* state) {
    if (boxAnimator) boxAnimator->Play(state);
}

void UnboxingAnimationHandler::PlayKnife(const char* state) {
    if (knifeAnimator) knifeAnimator->Play(state);
}

void UnboxingAnimationHandler::Reflect(Fields& f) {
    f("unboxingStateManager", unboxingStateManager);
    f("boxAnimator", boxAnimator);
    f("knifeAnimator", knifeAnimator);
    f("delayBeforKnifeStartCutting", delayBeforKnifeStartCutting);
    f("knifeVisual", knifeVisual);
    f.Method("SetKnifeCutSpeed", &UnboxingAnimationHandler::SetKnifeCutSpeed);
}

}  // namespace rollworks
