/*
 * Follows the unboxing state manager: its state event shows or hides the tap panel, and its
 * tutorial event keeps the flag for the hint. A click on the panel goes the other way and asks the
 * manager for the next state. The manager raises the state event before the tutorial event, so on
 * entering ShowBox the flag still holds what an earlier change reported.
 */
#include "game/flow/TapToShowKnife.h"

#include "engine/core/Reflect.h"
#include "engine/ui/PointerEventTrigger.h"
#include "game/core/KorvaneUtils.h"

namespace rollworks {

using UnboxingStates = UnboxingStateManager::UnboxingStates;

// Subscribing does not wait for OnStart, because the manager raises BuyBox from its own OnStart
// and that first broadcast could be missed.
void TapToShowKnife::OnCreate() {
    if (!unboxingStateManager) return;
    stateChanged_ = unboxingStateManager->onUnboxingStateChanged.Subscribe(
        [this](Object*, const UnboxingStates& state) { OnStateChanged(state); });
    tutorialActive_ = unboxingStateManager->onUnboxingTutorialActive.Subscribe(
        [this](Object*, const bool& active) { isTutorialActive = active; });
}

void TapToShowKnife::OnDisable() {
    if (!unboxingStateManager) return;
    unboxingStateManager->onUnboxingStateChanged.Unsubscribe(stateChanged_);
    unboxingStateManager->onUnboxingTutorialActive.Unsubscribe(tutorialActive_);
}

void TapToShowKnife::OnStart() {
    if (showKnifePanel)
        KorvaneUtils::AddEventTriggerListener(*showKnifePanel, PointerEventType::PointerClick,
                                              [this](PointerEventData& data) { SummonKnife(data); });
}

void TapToShowKnife::OnStateChanged(UnboxingStates state) {
    if (showKnifePanel) showKnifePanel->node().SetActive(state == UnboxingStates::ShowBox);
    if (state == UnboxingStates::ShowBox && isTutorialActive) {
        // The flag is read when the wait ends, not when it starts.
        KorvaneUtils::Delay(*this, delayBeforShowingTutorialInfos, [this] {
            if (tutorialInfo) tutorialInfo->SetActive(isTutorialActive);
        });
    }
}

// Only asks for the step, from ShowBox (1) to ShowKnife (2); the panel is hidden when that change
// is broadcast.
void TapToShowKnife::SummonKnife(PointerEventData&) {
    if (unboxingStateManager) unboxingStateManager->MoveOn(0);
}

void TapToShowKnife::Reflect(Fields& f) {
    f("unboxingStateManager", unboxingStateManager);
    f("showKnifePanel", showKnifePanel);
    f("tutorialInfo", tutorialInfo);
    f("delayBeforShowingTutorialInfos", delayBeforShowingTutorialInfos);
    f("isTutorialActive", isTutorialActive);
}

}  // namespace rollworks
