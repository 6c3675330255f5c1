// The first-time guide through the gameplay controls: the first tap, each purchase button's
// first chance to be bought (pulsing while the game stands still), the first brick's way to
// its place and the first camera turn. It only listens to other parts and shows hint nodes;
// once the camera has been turned after a placement it is saved as done and never runs again.
#pragma once

#include <glm/vec3.hpp>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/tween/Tween.h"
#include "game/feedback/PulsingButton.h"

namespace rollworks {

class BuildPiece;
class DragAndDropPad;
class GameplayInputPanel;
class InteractableButton;
class LevelSetManager;
class Node;
class ScreenTapManager;
class Set;
class UiRect;

class TutorialManager : public Behaviour {
public:
    static constexpr float BUTTON_LISTEN_DELAY = 1;   // seconds after the start
    static constexpr float TAP_HINT_DELAY = 0.5f;     // seconds after the set is initialized
    static constexpr float TAP_HINT_HIDE_DELAY = 1;   // seconds after the first tap
    static constexpr float PULSE_GROWTH = 0.2f;       // added to the scale on each axis
    static constexpr float PULSE_HALF_PERIOD = 0.8f;  // seconds each way
    static constexpr float FINGER_DURATION = 1;       // seconds from the pad to the place
    static constexpr float END_DELAY = 1;             // seconds after the first camera turn

    // Authored.
    bool activateTuto = true;
    Ref<DragAndDropPad> dragAndDropPad;
    std::vector<Ref<InteractableButton>> buttons;
    Ref<LevelSetManager> levelSetManager;
    Ref<ScreenTapManager> screenTapManager;
    Ref<Node> tapToSpeedUp;
    Ref<Node> dragToHighlightedPiece;
    Ref<Node> swipeHand;
    Ref<UiRect> pointerFinger;
    Ref<Node> dragPad;  // the finger starts from here
    glm::vec3 offset{0, 0, 0};
    Ref<GameplayInputPanel> inputPanel;

    Ref<BuildPiece> highlightedPiece;  // the target place on show

    // Whether `button` pulses right now.
    bool IsPulsing(const InteractableButton& button) const;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    void ListenToButtons();
    // A purchase that was affordable from the start (the free first balls) never becomes
    // affordable, so it would never pulse: once the speed-up step is over, the first such
    // button of `buttons` still waiting for its pulse pulses now.
    void PulseAnAlreadyAffordableButton();
    void LevelSetManager_onInitialized(Set* set);
    void ScreenTapManager_onTimerStarted();
    void Button_onInteractibilityChanged(InteractableButton& button, bool interactable);
    void RestoreButton(InteractableButton& button);
    void LockOthers(const InteractableButton& pulsing);
    void DragAndDropPad_onSpawnedPiece(BuildPiece* piece);
    void DragAndDropPad_onIsDraggingPieceChanged(bool isDragging);
    void DragAndDropPad_onReachedCorrectPosition();
    void GameplayInputPanel_onCameraMoved();
    void EndTutorial();
    // Ends a pulse on the tutorial's way out, so that the game never stays paused.
    void AbandonPulses();
    PulsingButton* FindPulse(const InteractableButton& button);
    void DropConnections();

    std::vector<PulsingButton> pulses_;
    // Counts pulse starts, so a release loop notices that a new pulse took over the locks.
    unsigned pulseCount_ = 0;
    // True while the tutorial itself locks or releases the purchase buttons; nested calls keep it.
    bool changingButtons_ = false;
    bool speedUpStepDone_ = false;
    struct ChangingButtons {
        explicit ChangingButtons(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
        ~ChangingButtons() { flag_ = before_; }
        bool& flag_;
        bool before_;
    };
    Tween fingerTween_;
    Connection spawnedConnection_;
    Connection reachedConnection_;
    Connection initializedConnection_;
    Connection tapConnection_;
    Connection draggingConnection_;
    Connection cameraMovedConnection_;
    std::vector<std::pair<Ref<InteractableButton>, Connection>> buttonConnections_;
};

}  // namespace rollworks
