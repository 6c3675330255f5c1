/*
 * MoveToPosition waits for the body to stop rising, then Glide starts the move and the settling
 * task side by side. That task raises the drag frame by frame, freezes the body and turns the
 * piece. The number label runs independently: it is scaled by tweens and turned towards the camera
 * in each physics step.
 */
#include "game/flow/SetPiece.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tween.h"
#include "game/core/KorvaneUtils.h"

namespace rollworks {

void SetPiece::OnCreate() {
    rb = node().GetComponent<RigidBody>();
}

void SetPiece::SetPieceNumber(int v) {
    if (numberOfPieceText) numberOfPieceText->text = "x" + std::to_string(v);
}

void SetPiece::SetNumberTextActivation(bool v) {
    TextLabel* label = numberOfPieceText.get();
    if (!label) return;
    Node& labelNode = label->node();
    labelNode.SetActive(v);
    // A grow still running would otherwise undo the hiding.
    Tween::KillTweensOf(labelNode);
    if (v) {
        Tween::Scale(labelNode, scaleTextValue, 1).SetEase(Ease::InOutBounce);
    } else {
        labelNode.SetLocalScale({0, 0, 0});
    }
}

void SetPiece::MoveToPosition(glm::vec3 pos) {
    // Only the Delay condition adds a wait before the glide; both conditions still wait until the
    // piece stops rising.
    const float delay = moveCondition == MoveCondition::Delay ? moveDelay : 0;
    // "Not rising" is a vertical speed of at most the smallest positive float, so a piece
    // exactly at rest counts as grounded.
    KorvaneUtils::Until(
        *this, [this] { return !rb || rb->velocity().y <= std::numeric_limits<float>::denorm_min(); },
        [this, pos, delay] { Glide(pos, delay); });
}

// The drag task starts now, not after `delay`, so its own changeDragDelay counts from the same
// moment as the tween's. Neither waits for the other to finish.
void SetPiece::Glide(glm::vec3 pos, float delay) {
    StartTask(COR_DragChange());
    Tween::Move(node(), pos, moveDuration).SetEase(moveEase).SetDelay(delay).SetOwner(*this);
}

Task SetPiece::COR_DragChange() {
    co_await Seconds(changeDragDelay);
    float t = 0;
    while (t < 1) {
        // A zero duration settles at once instead of dividing by zero.
        t = dragChangeDuration > 0 ? t + Time::Delta() / dragChangeDuration : 1;
        // The clamp catches the overshoot of the last step: t going from 0.9 to 1.15 still gives
        // exactly floorDrag. The loop ends only after that full value has been applied.
        if (rb) rb->SetDrag(std::clamp(t, 0.0f, 1.0f) * floorDrag);
        co_await NextFrame();
    }
    // Once the body is kinematic, forces no longer disturb the piece while it turns to its resting
    // rotation.
    if (rb) rb->SetKinematic(true);
    Tween::Rotate(node(), rotationOnPlate, 0.25f).SetOwner(*this);
}

void SetPiece::ChangeParent(Node& newParent) {
    node().SetParent(&newParent, true);
}

const Camera* SetPiece::MainCamera() {
    const Camera* kept = mainCamera_.get();
    // The search is repeated only if the kept camera is gone, is no longer main or is disabled.
    if (!kept || !kept->isMain || !kept->isActiveAndEnabled()) mainCamera_ = Camera::Main();
    return mainCamera_.get();
}

void SetPiece::OnPhysicsStep() {
    TextLabel* label = numberOfPieceText.get();
    const Camera* camera = MainCamera();
    if (!label || !camera) return;
    Node& labelNode = label->node();
    const glm::vec3 f = camera->node().forward();
    // The target lies against the camera's view direction: for a forward of (0, 0, 1) and an
    // offset of 0.2 it is (0, 0.2, -1) from the label. Using the direction instead of the camera's
    // position gives all labels with the same offset the same facing.
    labelNode.LookAt(labelNode.worldPosition() + glm::vec3(-f.x, textLookOffset - f.y, -f.z));
    labelNode.SetLocalPosition(textOffset);
}

void SetPiece::Reflect(Fields& f) {
    f("moveCondition", moveCondition);
    f("moveDuration", moveDuration);
    f("floorDrag", floorDrag);
    f("changeDragDelay", changeDragDelay);
    f("dragChangeDuration", dragChangeDuration);
    f("rotationOnPlate", rotationOnPlate);
    f("moveDelay", moveDelay);
    f("moveEase", moveEase);
    f("textOffset", textOffset);
    f("numberOfPieceText", numberOfPieceText);
    f("textLookOffset", textLookOffset);
    f("scaleTextValue", scaleTextValue);
    f.Method("SetPieceNumber", &SetPiece::SetPieceNumber);
    f.Method("SetNumberTextActivation", &SetPiece::SetNumberTextActivation);
}

}  // namespace rollworks
