#include "game/economy/AddBricksButtonHandler.h"

#include "engine/core/Input.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "game/core/KorvaneUtils.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/economy/RangedInteractableButton.h"
#include "game/input/DragAndDropPad.h"
#include "game/track/Build.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"

namespace rollworks {

void AddBricksButtonHandler::OnEnable() {
    const Ref<AddBricksButtonHandler> self(this);
    // The progression keeps its listeners for the scene's life: subscribed once.
    if (levelSetManager && !initializedConnection_)
        initializedConnection_ = levelSetManager->onInitialized.AddListener([self](Set* set) {
            if (self) self->UpdateButton(set);
        });
    // Removed again in the disable hook, so that a handler enabled anew still places one brick
    // per purchase.
    if (addBricksButton)
        interactConnection_ = addBricksButton->onInteract.AddListener([self] {
            if (self) self->AddBuildPiece();
        });
    if (dragAndDropPad)
        placedConnection_ = dragAndDropPad->onReachedCorrectPosition.AddListener([self] {
            if (self) self->AddBrick();
        });
}

void AddBricksButtonHandler::OnDisable() {
    onLastPiecePlaced.RemoveAllListeners();
    if (addBricksButton) addBricksButton->onInteract.RemoveListener(interactConnection_);
    if (dragAndDropPad) dragAndDropPad->onReachedCorrectPosition.RemoveListener(placedConnection_);
    interactConnection_ = {};
    placedConnection_ = {};
}

void AddBricksButtonHandler::UpdateButton(Set* set) {
    if (!set) return;
    set->onCurrentItemChanged.AddListener([self = Ref<AddBricksButtonHandler>(this)](int index, float, Build* build) {
        if (self) self->OnBuildChanged(index, build);
    });
}

int AddBricksButtonHandler::CurrentSetIndex() const {
    return levelSetManager ? levelSetManager->GetCurrentItemIndex() : 0;
}

void AddBricksButtonHandler::OnBuildChanged(int buildIndex, Build* build) {
    if (!build) return;
    const int totalSets = levelSetManager ? levelSetManager->GetTotalItemCount() : 0;
    const Set* set = levelSetManager ? levelSetManager->GetCurrentItem() : nullptr;
    const int totalBuilds = set ? set->GetTotalItemCount() : 0;
    const int pieceIndex =
        SaveAndLoadManager::LoadBuildPieceIndex(CurrentSetIndex(), buildIndex, totalSets, totalBuilds);
    currentBuild = build;
    currentBuildIndex = buildIndex;
    build->LoadActivePieces(pieceIndex);
    if (addBricksButton) {
        addBricksButton->updateInteractabilityManually = false;
        addBricksButton->SetCurrentCount(pieceIndex, build->GetTotalPieceCount() - 1);
        // At once: the button's own maxed-out state follows only with its price data, a tenth of
        // a second later, and a complete build has no brick to sell meanwhile.
        addBricksButton->SetPurchasable(pieceIndex < build->GetTotalPieceCount() - 1);
    }
    KorvaneUtils::Delay(*this, 0.1f, [this, pieceCount = build->GetTotalPieceCount(), pieceIndex] {
        onLastPiecePlaced.Invoke(pieceIndex >= pieceCount - 1);
    });
}

void AddBricksButtonHandler::AddBuildPiece() {
    if (skipDragAndDrop) {
        AddBrick();
        return;
    }
    if (!currentBuild || !dragAndDropPad) return;
    dragAndDropPad->highlightedPiece = currentBuild->highlightedNextPiece;
    dragAndDropPad->CreatePiece(currentBuild->GetNextPiece());
    // The brick is paid for: the save counts it as the build's from now on, so a game closed
    // or killed before it is dragged into place starts again with it placed. The money spent
    // reaches the file in this same write, never without the brick.
    SaveAndLoadManager::SaveBuildPieceIndex(CurrentSetIndex(), currentBuildIndex,
                                            currentBuild->GetBuildPieceIndex() + 1);
    // Until the piece on the pad is placed, another purchase would only replace it.
    if (addBricksButton) addBricksButton->SetForSale(false);
    SetArrowsInteractable(false);
}

void AddBricksButtonHandler::AddBrick() {
    // The piece has left the pad; once the last one is bought the button is maxed out instead.
    if (addBricksButton) addBricksButton->SetForSale(true);
    SetArrowsInteractable(true);
    if (!currentBuild) return;
    currentBuild->AddBuildPiece(!skipDragAndDrop);
    const int pieceIndex = currentBuild->GetBuildPieceIndex();
    onLastPiecePlaced.Invoke(IsLastPiecePlaced());
    SaveAndLoadManager::SaveBuildPieceIndex(CurrentSetIndex(), currentBuildIndex, pieceIndex);
}

bool AddBricksButtonHandler::IsLastPiecePlaced() const {
    return currentBuild && currentBuild->GetBuildPieceIndex() >= currentBuild->GetTotalPieceCount() - 1;
}

void AddBricksButtonHandler::SetArrowsInteractable(bool v) {
    for (const Ref<Button>& arrow : arrowButtons)
        if (arrow) arrow->SetInteractable(v);
}

void AddBricksButtonHandler::OnFrame() {
    if (!skipDragAndDrop || !addBricksButton || !Input::GetKeyDown(Key::A)) return;
    while (currentBuild && !IsLastPiecePlaced()) {
        const int before = currentBuild->GetBuildPieceIndex();
        addBricksButton->Click();
        // A press that placed nothing (the button not listening, no build) would repeat forever.
        if (!currentBuild || currentBuild->GetBuildPieceIndex() == before) break;
    }
}

void AddBricksButtonHandler::Reflect(Fields& f) {
    f("dragAndDropPad", dragAndDropPad);
    f("addBricksButton", addBricksButton);
    f("levelSetManager", levelSetManager);
    f("skipDragAndDrop", skipDragAndDrop);
    f("arrowButtons", arrowButtons);
    f("onLastPiecePlaced", onLastPiecePlaced);
    f.Method("AddBuildPiece", &AddBricksButtonHandler::AddBuildPiece);
    f.Method("AddBrick", &AddBricksButtonHandler::AddBrick);
}

}  // namespace rollworks
