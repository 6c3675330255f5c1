/*
 * Drag events on the panel turn a pivot node that is created here and carries the camera and
 * light, so both keep their places relative to each other while they swing around the world
 * origin. OnCreate makes the pivot and subscribes to the drag-and-drop pad, and OnStart hangs the
 * camera and light under it. Each accepted drag event passes through OnPointerEvent to OnDrag,
 * which turns the pivot and raises onCameraMoved. The flag canDrag gates this path, and both the
 * pad's signal and the tutorial write to it.
 */
#include "game/input/GameplayInputPanel.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/input/DragAndDropPad.h"

namespace rollworks {

void GameplayInputPanel::OnCreate() {
    canDrag = !tutorialActive;
    cameraParent = &node().scene().CreateNode(CAMERA_PARENT_NAME);
    if (dragAndDropPad)
        draggingConnection_ =
            dragAndDropPad->onIsDraggingPieceChanged.AddListener([this](bool holding) { SetPanelActive(holding); });
}

void GameplayInputPanel::OnStart() {
    // The pivot is placed at the origin with no rotation before anything is attached, because
    // moving it afterwards would carry the camera and light along.
    Node* pivot = cameraParent.get();
    if (!pivot) return;
    pivot->SetWorldPosition(glm::vec3(0));
    pivot->SetWorldRotation(glm::quat(1, 0, 0, 0));
    if (gamePlayCam) gamePlayCam->node().SetParent(pivot, true);
    if (gameplayLight) gameplayLight->SetParent(pivot, true);
}

void GameplayInputPanel::OnDestroy() {
    // The pad may outlive the panel; its signal must not call into a freed panel.
    if (dragAndDropPad) dragAndDropPad->onIsDraggingPieceChanged.RemoveListener(draggingConnection_);
}

bool GameplayInputPanel::HandlesPointerEvent(PointerEventType type) const {
    return type == PointerEventType::BeginDrag || type == PointerEventType::Drag || type == PointerEventType::EndDrag;
}

void GameplayInputPanel::OnPointerEvent(PointerEventType type, PointerEventData& data) {
    // BeginDrag and EndDrag are claimed in HandlesPointerEvent but change nothing; only movement
    // turns the camera.
    if (type == PointerEventType::Drag) OnDrag(data);
}

void GameplayInputPanel::OnDrag(const PointerEventData& data) {
    Node* pivot = cameraParent.get();
    if (!canDrag || !pivot) return;
    // With a delta of (3, 4) the length is 5 and x is 0.6, so a camSensMove of 1 turns the pivot
    // by 0.6 degrees. A purely vertical drag gives x = 0, yet onCameraMoved is still raised.
    const float length = glm::length(data.delta);
    // Only the direction counts, so a fast swipe turns no further per event than a slow one.
    const float x = length > MIN_DRAG_LENGTH ? data.delta.x / length : 0;
    // Yaw is the outermost Euler turn: adding to it is a turn about the world's vertical axis.
    const glm::quat yaw = glm::angleAxis(glm::radians(x * camSensMove), glm::vec3(0, 1, 0));
    // Normalizing after each product keeps rounding errors from building up in the stored rotation
    // over many drag events.
    pivot->SetWorldRotation(glm::normalize(yaw * pivot->worldRotation()));
    onCameraMoved.Invoke();
}

void GameplayInputPanel::SetPanelActive(bool isHoldingPiece) {
    // During the tutorial the pad's signal is ignored, so letting go of a piece cannot bring
    // dragging back.
    if (tutorialActive) return;
    canDrag = !isHoldingPiece;
    if (panel) panel->SetEnabled(!isHoldingPiece);
}

void GameplayInputPanel::SetTutorialActive(bool v) {
    tutorialActive = v;
    // Clearing the flag leaves canDrag as it is; a later SetPanelActive(false) is what sets it to
    // true.
    if (v) canDrag = false;
}

void GameplayInputPanel::Reflect(Fields& f) {
    f("gamePlayCam", gamePlayCam);
    f("panel", panel);
    f("dragAndDropPad", dragAndDropPad);
    f("gameplayLight", gameplayLight);
    f("camSensMove", camSensMove);
    f("cameraParent", cameraParent);
    f("canDrag", canDrag);
    f("tutorialActive", tutorialActive);
    f("onCameraMoved", onCameraMoved);
    f.Method("SetTutorialActive", &GameplayInputPanel::SetTutorialActive);
    f.Method("SetPanelActive", &GameplayInputPanel::SetPanelActive);
}

}  // namespace rollworks
