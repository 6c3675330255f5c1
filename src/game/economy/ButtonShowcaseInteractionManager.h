// The builds of the current set as a showcase: the arrows step between the builds already
// unlocked, the unlock button is offered on a complete build whose successor is still locked,
// and the new-box button on the completed last build of the set.
#pragma once

#include <variant>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace rollworks {

class AddBricksButtonHandler;
class Button;
class LevelSetManager;
class NewBoxButton;
class RangedInteractableButton;
class Set;

class ButtonShowcaseInteractionManager : public Behaviour {
public:
    // Authored.
    Ref<Button> leftButton;
    Ref<Button> rightButton;
    Ref<RangedInteractableButton> newBuildButton;
    Ref<NewBoxButton> newBoxButton;
    Ref<AddBricksButtonHandler> addBricksButtonHandler;
    Ref<LevelSetManager> levelSetManager;

    std::vector<int> unlockedBuildsList;  // builds whose successor has been unlocked
    int currentBuildIndex = 0;
    int totalBuildCount = 0;
    bool newBuildActive = false;  // the current build is complete and has a successor
    int previousBuildIndex = 0;   // the complete build when the unlock button was last offered
    // A new build was unlocked and its count saved.
    Event<std::monostate> onNewBuildUnlocked;

    // The unlock action, bound to the unlock purchase in scene data; it runs while the button
    // still holds its count from before the purchase.
    void BTN_UnlockNewBuild();
    void GoToNextBuild();
    void ControlNewBuildAndBoxButton(bool bricksMaxedOut);
    void ToggleBuildAndSetButtons(int count);

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    void OnLevelSetInitialized(Set* set);
    void OnBuildChanged(int index);
    bool IsUnlocked(int buildIndex) const;
    static void ShowNode(Behaviour* owner, bool v);

    Connection initializedConnection_;
    Connection lastPieceConnection_;
    Connection leftConnection_;
    Connection rightConnection_;
    Connection newBuildConnection_;
};

}  // namespace rollworks
