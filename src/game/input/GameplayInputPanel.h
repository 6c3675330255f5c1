// Turning the gameplay camera: horizontal drags across the play area turn a pivot at the world
// origin that carries the gameplay camera and its light. Held off while a piece is in the
// player's hand and while the tutorial holds the camera.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerEvent.h"

namespace rollworks {

class DragAndDropPad;
class Image;
class Node;
class VirtualCamera;

class GameplayInputPanel : public Behaviour, public PointerHandler {
public:
    static constexpr const char* CAMERA_PARENT_NAME = "CamCenterView";
    // Drag movements no longer than this have no direction and turn nothing.
    static constexpr float MIN_DRAG_LENGTH = 0.00001f;

    // Authored.
    Ref<VirtualCamera> gamePlayCam;
    Ref<Image> panel;  // the surface that catches the drags
    Ref<DragAndDropPad> dragAndDropPad;
    Ref<Node> gameplayLight;
    float camSensMove = 1;  // degrees of turn per drag event

    Ref<Node> cameraParent;  // the pivot, made in the creation hook
    bool canDrag = false;
    bool tutorialActive = false;
    Signal<> onCameraMoved;

    Node* GetCameraParent() const { return cameraParent.get(); }
    void SetTutorialActive(bool v);
    // A piece was picked up (true) or let go (false).
    void SetPanelActive(bool isHoldingPiece);

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void Reflect(Fields& f) override;

private:
    void OnDrag(const PointerEventData& data);

    Connection draggingConnection_;
};

}  // namespace rollworks
