// One piece of a new set dropped out of the unboxing box: it falls under physics, glides to the
// floor slot it is given once it no longer rises, settles (rising drag, then frozen and turned
// to its resting rotation) and shows a number label "x<n>" that keeps facing the camera.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Task.h"
#include "engine/tween/Ease.h"

namespace rollworks {

class Camera;
class RigidBody;
class TextLabel;

class SetPiece : public Behaviour {
public:
    enum class MoveCondition { WaitForGround = 0, Delay = 1 };

    MoveCondition moveCondition = MoveCondition::WaitForGround;
    float moveDuration = 1;  // seconds of the glide
    float floorDrag = 0;     // the body's final linear drag
    // Seconds from the moment the glide is scheduled until the drag starts to rise.
    float changeDragDelay = 0;
    float dragChangeDuration = 1;        // seconds of the rise from 0 to floorDrag
    glm::vec3 rotationOnPlate{0, 0, 0};  // resting rotation, world Euler degrees
    float moveDelay = 0;                 // start delay of the glide with MoveCondition::Delay
    Ease moveEase = Ease::OutQuad;
    glm::vec3 textOffset{0, 0, 0};  // the label's local position
    Ref<TextLabel> numberOfPieceText;
    float textLookOffset = 0;           // vertical tilt added to the label's facing direction
    glm::vec3 scaleTextValue{1, 1, 1};  // the local scale the label grows to
    Ref<RigidBody> rb;                  // the body on this node, fetched at creation

    // The label reads "x" and the number ("x7").
    void SetPieceNumber(int v);
    // Shown: grows from its current scale to scaleTextValue over 1 s; hidden: scale 0 at once.
    void SetNumberTextActivation(bool v);
    // Glides to `pos` once the piece no longer rises, then settles.
    void MoveToPosition(glm::vec3 pos);
    void ChangeParent(Node& newParent);

    void OnCreate() override;
    void OnPhysicsStep() override;
    void Reflect(Fields& f) override;

private:
    void Glide(glm::vec3 pos, float delay);
    Task COR_DragChange();
    const Camera* MainCamera();

    // Finding the main camera walks the whole scene; every piece asks each physics step, so
    // the answer is kept while that camera is still the enabled main one.
    Ref<Camera> mainCamera_;
};

}  // namespace rollworks

ROLLWORKS_ENUM_NAMES(rollworks::SetPiece::MoveCondition, "WaitForGround", "Delay");
