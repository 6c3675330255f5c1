/*
 * Decides which of four buttons show, from the current build's index, whether its last piece
 * stands and how many builds are unlocked. The set's initialisation takes the unlocked count from
 * the save and starts listening for build changes. A build change sets the arrows at once; the
 * unlock and box buttons follow when onLastPiecePlaced is heard, and use the index and total
 * stored by the build change.
 */
#include "game/economy/ButtonShowcaseInteractionManager.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/economy/AddBricksButtonHandler.h"
#include "game/economy/NewBoxButton.h"
#include "game/economy/RangedInteractableButton.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"

namespace rollworks {

void ButtonShowcaseInteractionManager::OnEnable() {
    const Ref<ButtonShowcaseInteractionManager> self(this);
    // Every connection below is made once per enable and undone in the disable hook, so that an
    // enabled-anew manager does not step two builds per press; the progression's listener is
    // made once for the scene's life.
    if (addBricksButtonHandler)
        lastPieceConnection_ = addBricksButtonHandler->onLastPiecePlaced.AddListener([self](bool maxedOut) {
            if (self) self->ControlNewBuildAndBoxButton(maxedOut);
        });
    if (levelSetManager && !initializedConnection_)
        initializedConnection_ = levelSetManager->onInitialized.AddListener([self](Set* set) {
            if (self) self->OnLevelSetInitialized(set);
        });
    if (leftButton)
        leftConnection_ = leftButton->onClick.AddListener([self] {
            if (self && self->levelSetManager) self->levelSetManager->MoveToPreviousBuild();
        });
    if (rightButton)
        rightConnection_ = rightButton->onClick.AddListener([self] {
            if (self) self->GoToNextBuild();
        });
    if (newBuildButton)
        newBuildConnection_ = newBuildButton->onInteract.AddListener([self] {
            if (self) self->GoToNextBuild();
        });
}

void ButtonShowcaseInteractionManager::OnDisable() {
    if (leftButton) leftButton->onClick.RemoveListener(leftConnection_);
    if (rightButton) rightButton->onClick.RemoveListener(rightConnection_);
    if (newBuildButton) newBuildButton->onInteract.RemoveListener(newBuildConnection_);
    if (addBricksButtonHandler) addBricksButtonHandler->onLastPiecePlaced.RemoveListener(lastPieceConnection_);
    // initializedConnection_ is left set, which is what keeps OnEnable from adding that listener a
    // second time.
    leftConnection_ = rightConnection_ = newBuildConnection_ = lastPieceConnection_ = {};
}

void ButtonShowcaseInteractionManager::OnLevelSetInitialized(Set* set) {
    if (!set || !levelSetManager) return;
    const int completed = SaveAndLoadManager::LoadCompletedBuildsInTheSet(levelSetManager->GetCurrentItemIndex(),
                                                                          levelSetManager->GetTotalItemCount());
    // A saved count of 2 marks builds 0 and 1 as having an unlocked successor, so build 2 is the
    // furthest one open.
    for (int i = 0; i < completed; ++i) unlockedBuildsList.push_back(i);
    // The last build has no successor to unlock, so a set of 5 builds has at most 4 unlocks.
    if (newBuildButton) newBuildButton->SetCurrentCount(completed, set->GetTotalItemCount() - 1);
    set->onCurrentItemChanged.AddListener(
        [self = Ref<ButtonShowcaseInteractionManager>(this), owner = Ref<Set>(set)](int index, float, Build*) {
            if (!self) return;
            // Stored before OnBuildChanged and read later by ControlNewBuildAndBoxButton, which
            // compares the index with it to recognise the last build.
            self->totalBuildCount = owner ? owner->GetTotalItemCount() : 0;
            self->OnBuildChanged(index);
        });
}

void ButtonShowcaseInteractionManager::OnBuildChanged(int index) {
    currentBuildIndex = index;
    ShowNode(leftButton.get(), index > 0);
    // With a count of 2 the right arrow shows on builds 0 and 1 and is hidden on build 2, whose
    // successor is still locked.
    ShowNode(rightButton.get(), newBuildButton && index < newBuildButton->GetCurrentCount());
}

// In a set of 5, completing build 4 gives the box button and completing builds 0 to 3 gives the
// next step. An incomplete build hides both buttons. A complete build whose successor is already
// unlocked shows neither, yet still sets newBuildActive.
void ButtonShowcaseInteractionManager::ControlNewBuildAndBoxButton(bool bricksMaxedOut) {
    const bool box = bricksMaxedOut && currentBuildIndex == totalBuildCount - 1;
    const bool next = bricksMaxedOut && currentBuildIndex < totalBuildCount - 1;
    ShowNode(newBuildButton.get(), next && !IsUnlocked(currentBuildIndex));
    ShowNode(newBoxButton.get(), box);
    newBuildActive = next;
    if (next) previousBuildIndex = currentBuildIndex;
}

void ButtonShowcaseInteractionManager::GoToNextBuild() {
    if (levelSetManager) levelSetManager->MoveToNextBuild();
    // The build being left is taken from previousBuildIndex because the move may already have
    // changed currentBuildIndex. Leaving an incomplete build records nothing, and the IsUnlocked
    // test keeps a build from being listed twice.
    if (newBuildActive && !IsUnlocked(previousBuildIndex)) unlockedBuildsList.push_back(previousBuildIndex);
}

void ButtonShowcaseInteractionManager::BTN_UnlockNewBuild() {
    if (newBuildButton && levelSetManager) {
        const int count = newBuildButton->GetCurrentCount();
        const int max = newBuildButton->GetMaxCount();
        if (count < max) {
            SaveAndLoadManager::SaveCompletedBuildsInTheSet(levelSetManager->GetCurrentItemIndex(), count + 1);
            // The count is still the one before the purchase, so the last unlock is the one that
            // finds it at max - 1. With max 4, a count of 3 saves 4 and swaps the buttons; a count
            // of 2 saves 3 and swaps nothing.
            ToggleBuildAndSetButtons(max - 1);
            onNewBuildUnlocked.Raise(this, std::monostate{});
        }
    }
    // Shows the arrow now; otherwise OnBuildChanged would decide it only at the next build change.
    ShowNode(rightButton.get(), true);
}

void ButtonShowcaseInteractionManager::ToggleBuildAndSetButtons(int count) {
    if (!newBuildButton || newBuildButton->GetCurrentCount() < count) return;
    ShowNode(newBuildButton.get(), false);
    ShowNode(newBoxButton.get(), true);
}

bool ButtonShowcaseInteractionManager::IsUnlocked(int buildIndex) const {
    return std::find(unlockedBuildsList.begin(), unlockedBuildsList.end(), buildIndex) != unlockedBuildsList.end();
}

// Switches the button's whole node, not just the component. Null is skipped, so callers can pass
// an unset reference.
void ButtonShowcaseInteractionManager::ShowNode(Behaviour* owner, bool v) {
    if (owner) owner->node().SetActive(v);
}

void ButtonShowcaseInteractionManager::Reflect(Fields& f) {
    f("leftButton", leftButton);
    f("rightButton", rightButton);
    f("newBuildButton", newBuildButton);
    f("newBoxButton", newBoxButton);
    f("addBricksButtonHandler", addBricksButtonHandler);
    f("levelSetManager", levelSetManager);
    f.Method("BTN_UnlockNewBuild", &ButtonShowcaseInteractionManager::BTN_UnlockNewBuild);
    f.Method("GoToNextBuild", &ButtonShowcaseInteractionManager::GoToNextBuild);
}

}  // namespace rollworks
