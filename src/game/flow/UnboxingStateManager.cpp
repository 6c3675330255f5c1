/*
 * Drives the unboxing as a linear sequence of states. Button clicks and other behaviours call
 * MoveOn, whose delayed callback works out the next state and hands it to SetUnboxingState, which
 * stores it, tells the listeners and updates the buttons. Since MoveOn defers the change, a
 * listener may call it while an event is being raised without nesting one state change in another.
 */
#include "game/flow/UnboxingStateManager.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/core/KorvaneUtils.h"
#include "game/core/SaveAndLoadManager.h"

namespace rollworks {

void UnboxingStateManager::SetUnboxingState(UnboxingStates state) {
    // Stored before the event, since listeners such as the camera handler query IsLastState while
    // it is raised.
    currentUnboxingState = state;
    onUnboxingStateChanged.Raise(this, state);
    if (buyBoxButton) buyBoxButton->node().SetActive(state == UnboxingStates::BuyBox);
    if (showInboxingTutorial) {
        onUnboxingTutorialActive.Raise(this, SaveAndLoadManager::LoadCurrentUnboxingTutorialState());
        // Saved after the broadcast, so DropSetPieces still reports the flag as it stood; the save
        // can only show from the next state change on.
        if (currentUnboxingState == UnboxingStates::DropSetPieces) SaveAndLoadManager::SaveUnboxingTutorialState(false);
    }
    if (IsLastState()) {
        KorvaneUtils::Delay(*this, 1, [this] {
            if (tapToPlayButton) tapToPlayButton->node().SetActive(true);
        });
    }
}

void UnboxingStateManager::MoveOn(float delay) {
    KorvaneUtils::Delay(*this, delay, [this] {
        if (IsLastState()) return;
        SetUnboxingState(static_cast<UnboxingStates>(static_cast<int>(currentUnboxingState) + 1));
    });
}

void UnboxingStateManager::OnEnable() {
    if (buyBoxButton) buyBoxButton->onClick.AddListener([this] { MoveOn(0); });
    if (tapToPlayButton) tapToPlayButton->onClick.AddListener([this] { onUnboxingPhaseFinished.Raise(this, {}); });
}

void UnboxingStateManager::OnDisable() {
    // Undoes OnEnable, so that enabling again does not make one click advance two states.
    if (buyBoxButton) buyBoxButton->onClick.RemoveAllListeners();
    if (tapToPlayButton) tapToPlayButton->onClick.RemoveAllListeners();
}

void UnboxingStateManager::OnStart() {
    SetUnboxingState(UnboxingStates::BuyBox);
}

void UnboxingStateManager::Reflect(Fields& f) {
    f("buyBoxButton", buyBoxButton);
    f("showInboxingTutorial", showInboxingTutorial);
    f("currentUnboxingState", currentUnboxingState);
    f("tapToPlayButton", tapToPlayButton);
    f.Method("MoveOn", &UnboxingStateManager::MoveOn);
}

}  // namespace rollworks
