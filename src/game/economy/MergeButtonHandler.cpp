#include "game/economy/MergeButtonHandler.h"

#include "engine/core/Reflect.h"
#include "game/balls/BallMergeManager.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/economy/IncreaseInteractableButton.h"

namespace rollworks {

void MergeButtonHandler::OnEnable() {
    const Ref<MergeButtonHandler> self(this);
    // The button's disable hook drops every listener code added to it, so each enable adds the
    // save listener anew; the one from an earlier enable, should it still be held, goes first so
    // a purchase is counted once.
    if (mergeButton) {
        mergeButton->onInteract.RemoveListener(interactConnection_);
        interactConnection_ = mergeButton->onInteract.AddListener([self] {
            // Runs before the button counts this purchase.
            if (self && self->mergeButton) SaveAndLoadManager::SaveMergeCount(self->mergeButton->GetCurrentCount() + 1);
        });
        mergeButton->SetCurrentCount(SaveAndLoadManager::LoadMergeCount());
    }
    if (ballMergeManager && !canMergeConnection_) {
        if (mergeButton) mergeButton->SetPurchasable(false);
        canMergeConnection_ = ballMergeManager->onCanMergeChanged.AddListener([self](bool canMerge) {
            if (self) self->UpdateButton(canMerge);
        });
    }
}

void MergeButtonHandler::UpdateButton(bool canMerge) {
    if (mergeButton) mergeButton->SetForSale(canMerge);
}

void MergeButtonHandler::Reflect(Fields& f) {
    f("ballMergeManager", ballMergeManager);
    f("mergeButton", mergeButton);
}

}  // namespace rollworks
