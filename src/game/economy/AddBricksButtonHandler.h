// The add-brick purchase: hands the next piece of the current build to the drag pad (or places
// it at once when drag-and-drop is off), restores each build's placed pieces when it becomes
// current, saves the piece index after every placement and announces whether the current
// build is complete.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace rollworks {

class Build;
class Button;
class DragAndDropPad;
class LevelSetManager;
class RangedInteractableButton;
class Set;

class AddBricksButtonHandler : public Behaviour {
public:
    // Authored.
    Ref<DragAndDropPad> dragAndDropPad;
    Ref<RangedInteractableButton> addBricksButton;
    Ref<LevelSetManager> levelSetManager;
    bool skipDragAndDrop = false;           // place bricks at once, without the pad
    std::vector<Ref<Button>> arrowButtons;  // locked while a piece is being dragged

    Ref<Build> currentBuild;
    int currentBuildIndex = 0;
    // True when the current build's last piece stands; after every placement and 0.1 s after
    // every build change.
    Signal<bool> onLastPiecePlaced;

    // The add-brick purchase's action.
    void AddBuildPiece();
    // Places the next piece of the current build: the pad accepted it, or drag-and-drop is off.
    void AddBrick();

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void Reflect(Fields& f) override;

private:
    void UpdateButton(Set* set);
    void OnBuildChanged(int buildIndex, Build* build);
    void SetArrowsInteractable(bool v);
    bool IsLastPiecePlaced() const;
    int CurrentSetIndex() const;

    Connection initializedConnection_;
    Connection interactConnection_;
    Connection placedConnection_;
};

}  // namespace rollworks
