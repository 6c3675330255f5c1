// The pad a bought brick waits on: it spawns a dragged copy of the build's next piece, lets the
// player pick it up through the pad's event trigger, moves it after the pointer's ray against a
// drag plane held in front of the camera, colours the highlighted copy by whether the ray is on
// it, and on release accepts the placement or sends the copy back to the pad. Waiting on the
// pad, the copy is shrunk to fit the pad and centred on it; in the hand it has its full size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"

namespace rollworks {

class BoxCollider;
class BuildPiece;
class Node;

class DragAndDropPad : public Behaviour {
public:
    // Authored.
    Ref<Node> spawnTransform;  // where the dragged copy waits and returns to
    Ref<BoxCollider> planeCollider;
    // Names of the layers the pointer ray can hit: the drag plane's and "RaycastedBuildPiece".
    std::vector<std::string> hitlayer;
    float distanceZ = 10;           // from the camera to the drag plane along the view
    float pieceDragSmoothing = 10;  // follow rate of the dragged copy, per second
    float returnDuration = 0.3f;    // seconds of scaled time for the way back to the pad
    // The largest the copy may be on the pad, across and up the view, in world units about the
    // spawn point; zero or less leaves it at full size.
    glm::vec2 padFit{0, 0};
    Signal<bool> onIsDraggingPieceChanged;
    Signal<> onReachedCorrectPosition;
    Signal<BuildPiece*> onSpawnedPiece;  // carries the highlighted copy, the target

    Ref<BuildPiece> currentPiece;  // the dragged copy; empty when the pad is empty
    bool isHoldingPiece = false;
    Ref<BuildPiece> highlightedPiece;
    TaskHandle returnTask;
    bool isInCorrectPosition = false;

    void CreatePiece(BuildPiece* originalPiece);
    void ETR_GetCurrentPiece();
    void SetHighlightedPiece(BuildPiece* buildPiece);
    // The layers of `hitlayer` as a mask; names that no scene registered count for nothing.
    std::uint32_t HitLayerMask() const;

    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    void FacePlaneToCamera(const Node& camera);
    void DragCurrentPiece(const Node& camera);
    void SetIsHoldingCurrentPiece(bool v);
    void ResetPad();
    void ReturnCurrentPiece();
    Task COR_Return();
    // Works out the copy's size and place on the pad from its meshes, seen from the spawn point.
    void FitOnPad(BuildPiece& copy);
    // The copy at its pad size and place (false), or at full size (true).
    void ShowFullSize(bool v);

    glm::vec3 fullScale_{1, 1, 1};
    float padScale_ = 1;
    glm::vec3 padOffset_{0, 0, 0};  // in the spawn point's space
};

}  // namespace rollworks
