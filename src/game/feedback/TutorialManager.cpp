/*
 * Leads a new player through a chain of steps, each begun by a signal from the game and most ended
 * by the next one. OnEnable subscribes; the level set's initialization brings the tap hint, and
 * the first tap timer ends it. Purchase buttons that become affordable pulse one after another
 * with game time stopped and the other buttons locked, until a press restores them. A spawned
 * piece starts the finger's travel, the first drag ends it, and a correct placement asks for a
 * camera move, after which the tutorial is saved as done. The pulses, their count and the
 * changingButtons_ flag tie the button handlers together.
 */
#include "game/feedback/TutorialManager.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/core/KorvaneUtils.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/ScoreManager.h"
#include "game/economy/InteractableButton.h"
#include "game/feedback/PointerFingerPath.h"
#include "game/input/DragAndDropPad.h"
#include "game/input/GameplayInputPanel.h"
#include "game/input/ScreenTapManager.h"
#include "game/track/BuildPiece.h"
#include "game/track/LevelSetManager.h"

namespace rollworks {

// Once the tutorial is saved as done, or when it is switched off, nothing below runs: no listener
// is added and the score is left alone.
void TutorialManager::OnEnable() {
    if (!activateTuto || SaveAndLoadManager::LoadTutoDone()) return;
    speedUpStepDone_ = false;
    if (dragAndDropPad) {
        spawnedConnection_ =
            dragAndDropPad->onSpawnedPiece.AddListener([this](BuildPiece* p) { DragAndDropPad_onSpawnedPiece(p); });
        reachedConnection_ =
            dragAndDropPad->onReachedCorrectPosition.AddListener([this] { DragAndDropPad_onReachedCorrectPosition(); });
    }
    if (levelSetManager)
        initializedConnection_ =
            levelSetManager->onInitialized.AddListener([this](Set* set) { LevelSetManager_onInitialized(set); });
    // The first purchases are paid from what the taps earn, never from a restored balance.
    if (ScoreManager::Instance) ScoreManager::Instance->SetScore(0);
    if (inputPanel) inputPanel->SetTutorialActive(true);
    // A button may become affordable during this delay, before its listener exists;
    // ListenToButtons therefore ends with a check for such buttons.
    KorvaneUtils::Delay(*this, BUTTON_LISTEN_DELAY, [this] { ListenToButtons(); });
}

// The order matters. DropConnections first removes the listeners that start pulses, so the buttons
// AbandonPulses releases afterwards cannot begin a new pulse and stop the time again.
void TutorialManager::OnDisable() {
    DropConnections();
    AbandonPulses();
    fingerTween_.Kill();
}

void TutorialManager::ListenToButtons() {
    for (const Ref<InteractableButton>& ref : buttons) {
        InteractableButton* button = ref.get();
        if (!button) continue;
        const Connection connection = button->onInteractibilityChanged.AddListener(
            [this](InteractableButton& b, bool interactable) { Button_onInteractibilityChanged(b, interactable); });
        // The button is kept beside its connection, as each connection can only be removed from
        // the signal it came from. The list also serves as the set of buttons that have not pulsed
        // yet.
        buttonConnections_.emplace_back(ref, connection);
    }
    PulseAnAlreadyAffordableButton();
}

// Called at the end of both ListenToButtons and the tap step, because either may finish first. If
// the buttons are listened to first, speedUpStepDone_ is still false and nothing happens; if the
// tap step is first, the list is still empty. The later call finds the button.
void TutorialManager::PulseAnAlreadyAffordableButton() {
    if (!speedUpStepDone_ || !pulses_.empty()) return;
    for (const auto& [ref, connection] : buttonConnections_)
        if (InteractableButton* button = ref.get(); button && button->node().activeInHierarchy() &&
                                                    button->GetInternalButton() &&
                                                    button->GetInternalButton()->IsInteractable()) {
            // This call erases the button's entry from the list being walked, so the loop must be
            // left at once; going on would use an invalid iterator.
            Button_onInteractibilityChanged(*button, true);
            return;
        }
}

void TutorialManager::LevelSetManager_onInitialized(Set*) {
    if (screenTapManager) {
        // Removed before it is added, so a repeated initialization leaves one listener, not two.
        screenTapManager->onTimerStarted.RemoveListener(tapConnection_);
        tapConnection_ = screenTapManager->onTimerStarted.AddListener([this] { ScreenTapManager_onTimerStarted(); });
    }
    KorvaneUtils::Delay(*this, TAP_HINT_DELAY, [this] {
        if (tapToSpeedUp) tapToSpeedUp->SetActive(true);
    });
}

void TutorialManager::ScreenTapManager_onTimerStarted() {
    // Only the first timer start counts; later taps must not schedule the hiding again.
    if (screenTapManager) screenTapManager->onTimerStarted.RemoveListener(tapConnection_);
    tapConnection_ = {};
    KorvaneUtils::Delay(*this, TAP_HINT_HIDE_DELAY, [this] {
        if (tapToSpeedUp) tapToSpeedUp->SetActive(false);
        speedUpStepDone_ = true;
        PulseAnAlreadyAffordableButton();
    });
}

// Starts a pulse in a fixed order: take the button off the waiting list, remember its scale, stop
// the time, add the two listeners that can end the pulse, store it, and lock the other buttons
// last.
void TutorialManager::Button_onInteractibilityChanged(InteractableButton& button, bool interactable) {
    // A hidden button cannot be pressed: pulsing it would hold the game still for good.
    if (!interactable || !button.node().activeInHierarchy()) return;
    // Each button pulses at most once.
    for (auto it = buttonConnections_.begin(); it != buttonConnections_.end(); ++it) {
        if (it->first.get() != &button) continue;
        button.onInteractibilityChanged.RemoveListener(it->second);
        buttonConnections_.erase(it);
        break;
    }
    Button* control = button.GetInternalButton();
    if (!control) return;
    // Never counted down: RestoreButton compares it before and after each release to notice a
    // pulse that began in between.
    ++pulseCount_;
    PulsingButton pulse;
    pulse.button = &button;
    pulse.internalButton = control;
    Node& visual = control->node();
    // Read before the tween touches the node, since this is the scale that is put back at the end.
    // The growth is added to each axis, not multiplied.
    pulse.scaleBeforePulse = visual.localScale();
    // Real time: the pulse is the one thing that moves while the rest of the game stands still.
    pulse.pulse = Tween::Scale(visual, pulse.scaleBeforePulse + glm::vec3(PULSE_GROWTH), PULSE_HALF_PERIOD)
                      .From(pulse.scaleBeforePulse)
                      .SetEase(Ease::InOutSine)
                      .SetLoops(-1, LoopType::Yoyo)
                      .SetRealTime();
    Time::SetTimeScale(0);
    pulse.restoreConnection = button.onInteract.AddListener([this, &button] { RestoreButton(button); });
    // A pulsing button that something else makes unpressable (the ball limit maxing out the
    // add-ball button) could never be pressed, and the game would stand still for good: its
    // pulse ends as if it had been pressed. The tutorial's own locking and releasing of the
    // buttons does not count.
    pulse.lockConnection = button.onInteractibilityChanged.AddListener([this](InteractableButton& b, bool can) {
        if (!can && !changingButtons_ && FindPulse(b)) RestoreButton(b);
    });
    // Stored before the others are locked, so a handler run by the locking already finds this
    // pulse through FindPulse.
    pulses_.push_back(std::move(pulse));
    LockOthers(button);
}

// Locking sends the other buttons' change signals too. The guard marks these as the tutorial's
// own, so the lock listener of a pulsing button does not take them for the end of its pulse. The
// release calls in RestoreButton and AbandonPulses pass the opposite pair of arguments.
void TutorialManager::LockOthers(const InteractableButton& pulsing) {
    const ChangingButtons changing(changingButtons_);
    for (const Ref<InteractableButton>& ref : buttons)
        if (InteractableButton* other = ref.get(); other && other != &pulsing)
            other->UpdateInteractablityManually(false, true);
}

// Releases the other buttons first and ends this button's pulse second. Say A has pulsed first and
// is pressed, with B and C locked: releasing B may make it start its own pulse, the count goes
// from 1 to 2, and the loop breaks before C is released.
void TutorialManager::RestoreButton(InteractableButton& button) {
    const unsigned pulsesBefore = pulseCount_;
    const ChangingButtons changing(changingButtons_);
    for (const Ref<InteractableButton>& ref : buttons) {
        // A button released here may have started its own pulse, which locked every other
        // button; releasing the rest would leave them open beside that pulse.
        if (pulseCount_ != pulsesBefore) break;
        if (InteractableButton* other = ref.get(); other && other != &button)
            other->UpdateInteractablityManually(true, false);
    }
    // Looked up only now: a pulse started by the release above may have moved the list.
    PulsingButton* pulse = FindPulse(button);
    if (!pulse) return;
    button.onInteract.RemoveListener(pulse->restoreConnection);
    button.onInteractibilityChanged.RemoveListener(pulse->lockConnection);
    if (Button* control = pulse->internalButton.get()) control->node().SetLocalScale(pulse->scaleBeforePulse);
    Time::SetTimeScale(1);
    pulse->pulse.Kill();
    // Comes last, because `pulse` points into this list and is invalid once the entry is erased.
    std::erase_if(pulses_, [&button](const PulsingButton& p) { return p.button.get() == &button; });
}

// Ends every pulse without a press. With none running it returns early, so the time scale and the
// buttons' locks stay as they are.
void TutorialManager::AbandonPulses() {
    if (pulses_.empty()) return;
    for (PulsingButton& pulse : pulses_) {
        if (InteractableButton* button = pulse.button.get()) {
            button->onInteract.RemoveListener(pulse.restoreConnection);
            button->onInteractibilityChanged.RemoveListener(pulse.lockConnection);
        }
        if (Button* control = pulse.internalButton.get()) control->node().SetLocalScale(pulse.scaleBeforePulse);
        pulse.pulse.Kill();
    }
    // Emptied before the buttons are released, so no handler run by the release finds a pulse that
    // has already been undone.
    pulses_.clear();
    const ChangingButtons changing(changingButtons_);
    for (const Ref<InteractableButton>& ref : buttons)
        if (InteractableButton* button = ref.get()) button->UpdateInteractablityManually(true, false);
    Time::SetTimeScale(1);
}

// The pointer leads into pulses_ and holds only until an entry is added or erased; null when the
// button is not pulsing.
PulsingButton* TutorialManager::FindPulse(const InteractableButton& button) {
    const auto it = std::find_if(pulses_.begin(), pulses_.end(),
                                 [&button](const PulsingButton& p) { return p.button.get() == &button; });
    return it == pulses_.end() ? nullptr : &*it;
}

bool TutorialManager::IsPulsing(const InteractableButton& button) const {
    return std::any_of(pulses_.begin(), pulses_.end(),
                       [&button](const PulsingButton& p) { return p.button.get() == &button; });
}

void TutorialManager::DragAndDropPad_onSpawnedPiece(BuildPiece* piece) {
    // Without a target place there is no way to show.
    if (!piece) return;
    highlightedPiece = piece;
    // Must be shown before the path is computed below: the finger's place is measured from its
    // layout.
    if (dragToHighlightedPiece) dragToHighlightedPiece->SetActive(true);
    piece->SetFlashing(true);
    if (pointerFinger) {
        Node& finger = pointerFinger->node();
        // A second offer replaces the first finger's travel instead of fighting it.
        fingerTween_.Kill();
        // The target is the piece's world position shifted by `offset`. Without a drag pad the way
        // starts where the finger stands now.
        const PointerFingerPath way =
            PointerFingerPath::For(*pointerFinger, dragPad.get(), piece->node().worldPosition() + offset);
        fingerTween_ =
            Tween::Move(finger, way.to, FINGER_DURATION).From(way.from).SetLoops(-1, LoopType::Yoyo).SetOwner(*this);
    }
    if (dragAndDropPad) {
        // As the signal may still hold the listener of an earlier piece, that one is dropped
        // first.
        dragAndDropPad->onIsDraggingPieceChanged.RemoveListener(draggingConnection_);
        draggingConnection_ = dragAndDropPad->onIsDraggingPieceChanged.AddListener(
            [this](bool dragging) { DragAndDropPad_onIsDraggingPieceChanged(dragging); });
    }
}

// Runs once per offered piece: the first change of the dragging state, whatever its value, ends
// the flashing and the finger's travel.
void TutorialManager::DragAndDropPad_onIsDraggingPieceChanged(bool) {
    if (dragAndDropPad) dragAndDropPad->onIsDraggingPieceChanged.RemoveListener(draggingConnection_);
    draggingConnection_ = {};
    if (highlightedPiece) highlightedPiece->SetFlashing(false);
    fingerTween_.Kill();
    if (pointerFinger) pointerFinger->node().SetActive(false);
}

void TutorialManager::DragAndDropPad_onReachedCorrectPosition() {
    if (dragToHighlightedPiece) dragToHighlightedPiece->SetActive(false);
    if (swipeHand) swipeHand->SetActive(true);
    if (!inputPanel) return;
    // Ends the tutorial state that OnEnable set on the panel, before the camera move is waited
    // for.
    inputPanel->SetTutorialActive(false);
    inputPanel->onCameraMoved.RemoveListener(cameraMovedConnection_);
    cameraMovedConnection_ = inputPanel->onCameraMoved.AddListener([this] { GameplayInputPanel_onCameraMoved(); });
}

void TutorialManager::GameplayInputPanel_onCameraMoved() {
    // One move is enough: with the listener gone, further moves cannot schedule the end again.
    if (inputPanel) inputPanel->onCameraMoved.RemoveListener(cameraMovedConnection_);
    cameraMovedConnection_ = {};
    KorvaneUtils::Delay(*this, END_DELAY, [this] { EndTutorial(); });
}

// Takes down the piece and level set listeners only. Button listeners and a running pulse are left
// in place and last until OnDisable.
void TutorialManager::EndTutorial() {
    if (swipeHand) swipeHand->SetActive(false);
    if (dragAndDropPad) {
        dragAndDropPad->onSpawnedPiece.RemoveListener(spawnedConnection_);
        dragAndDropPad->onReachedCorrectPosition.RemoveListener(reachedConnection_);
    }
    if (levelSetManager) levelSetManager->onInitialized.RemoveListener(initializedConnection_);
    spawnedConnection_ = reachedConnection_ = initializedConnection_ = {};
    // The saved flag is what makes OnEnable return at once from now on.
    SaveAndLoadManager::SaveTutoDone(true);
}

// Also runs when OnEnable returned early, with connections that are still empty. The listeners of
// running pulses are not handled here; AbandonPulses removes those.
void TutorialManager::DropConnections() {
    if (DragAndDropPad* pad = dragAndDropPad.get()) {
        pad->onSpawnedPiece.RemoveListener(spawnedConnection_);
        pad->onReachedCorrectPosition.RemoveListener(reachedConnection_);
        pad->onIsDraggingPieceChanged.RemoveListener(draggingConnection_);
    }
    if (levelSetManager) levelSetManager->onInitialized.RemoveListener(initializedConnection_);
    if (screenTapManager) screenTapManager->onTimerStarted.RemoveListener(tapConnection_);
    if (inputPanel) inputPanel->onCameraMoved.RemoveListener(cameraMovedConnection_);
    for (auto& [ref, connection] : buttonConnections_)
        if (InteractableButton* button = ref.get()) button->onInteractibilityChanged.RemoveListener(connection);
    buttonConnections_.clear();
    // Cleared so that the next OnEnable starts without connections from this one.
    spawnedConnection_ = reachedConnection_ = initializedConnection_ = {};
    tapConnection_ = draggingConnection_ = cameraMovedConnection_ = {};
}

void TutorialManager::Reflect(Fields& f) {
    f("activateTuto", activateTuto);
    f("dragAndDropPad", dragAndDropPad);
    f("buttons", buttons);
    f("levelSetManager", levelSetManager);
    f("screenTapManager", screenTapManager);
    f("tapToSpeedUp", tapToSpeedUp);
    f("dragToHighlightedPiece", dragToHighlightedPiece);
    f("swipeHand", swipeHand);
    f("pointerFinger", pointerFinger);
    f("dragPad", dragPad);
    f("offset", offset);
    f("inputPanel", inputPanel);
    f("highlightedPiece", highlightedPiece);
}

}  // namespace rollworks
