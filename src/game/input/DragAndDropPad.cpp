#include "game/input/DragAndDropPad.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>
#include <limits>

#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshHolder.h"
#include "game/track/BuildPiece.h"

namespace rollworks {

void DragAndDropPad::OnCreate() {
    // Mesh colliders seen from behind must still stop the pointer ray.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetQueriesHitBackFaces(true);
}

void DragAndDropPad::OnDisable() {
    onIsDraggingPieceChanged.RemoveAllListeners();
    onReachedCorrectPosition.RemoveAllListeners();
    onSpawnedPiece.RemoveAllListeners();
}

std::uint32_t DragAndDropPad::HitLayerMask() const {
    std::uint32_t mask = 0;
    for (const std::string& name : hitlayer) mask |= Layers::Mask(name);
    return mask;
}

void DragAndDropPad::SetHighlightedPiece(BuildPiece* buildPiece) {
    highlightedPiece = buildPiece;
}

void DragAndDropPad::CreatePiece(BuildPiece* originalPiece) {
    // A complete build has no next piece to offer.
    if (!originalPiece) return;
    BuildPiece* copy = originalPiece->MakeRaycastedCopy(false);
    if (!copy) return;
    Node& copyNode = copy->node();
    copyNode.SetActive(true);
    if (spawnTransform) copyNode.SetParent(spawnTransform.get(), true);
    copyNode.SetLocalPosition(glm::vec3(0));
    copy->SetRS(originalPiece->childrenFrags);
    FitOnPad(*copy);
    // The verdict on the last target says nothing about this one: without it a tap that picks
    // the new copy up and lets go within one frame would place it unseen.
    isInCorrectPosition = false;
    currentPiece = copy;
    ShowFullSize(false);
    onSpawnedPiece.Invoke(highlightedPiece.get());
}

void DragAndDropPad::FitOnPad(BuildPiece& copy) {
    Node& node = copy.node();
    fullScale_ = node.localScale();
    padScale_ = 1;
    padOffset_ = glm::vec3(0);
    if (!spawnTransform || padFit.x <= 0 || padFit.y <= 0) return;
    std::vector<MeshHolder*> meshes;
    node.GetComponentsInChildren<MeshHolder>(meshes, true);
    glm::vec3 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    for (const MeshHolder* holder : meshes) {
        const Mesh* mesh = holder->GetMesh();
        if (!mesh) continue;
        for (const auto& vertex : mesh->vertices) {
            const glm::vec3 p = spawnTransform->InverseTransformPoint(holder->node().TransformPoint(vertex.position));
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    }
    if (low.x > high.x) return;
    const glm::vec2 size{high.x - low.x, high.y - low.y};
    padScale_ = std::min({1.0f, size.x > 0 ? padFit.x / size.x : 1.0f, size.y > 0 ? padFit.y / size.y : 1.0f});
    // The copy's middle on the spawn point: its pivot moves by the scaled distance to the middle.
    const glm::vec3 middle = (low + high) * 0.5f;
    padOffset_ = -glm::vec3(middle.x, middle.y, 0) * padScale_;
}

void DragAndDropPad::ShowFullSize(bool v) {
    if (!currentPiece) return;
    Node& node = currentPiece->node();
    node.SetLocalScale(v ? fullScale_ : fullScale_ * padScale_);
    if (!v && spawnTransform) node.SetWorldPosition(spawnTransform->TransformPoint(padOffset_));
}

void DragAndDropPad::ETR_GetCurrentPiece() {
    if (currentPiece && !isHoldingPiece) SetIsHoldingCurrentPiece(true);
}

void DragAndDropPad::SetIsHoldingCurrentPiece(bool v) {
    if (currentPiece) currentPiece->SetColliderActive(!v);
    // Picked up, the copy shows the size it will have in the build.
    if (v && currentPiece) currentPiece->node().SetLocalScale(fullScale_);
    isHoldingPiece = v;
    onIsDraggingPieceChanged.Invoke(v);
}

void DragAndDropPad::OnFrame() {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    FacePlaneToCamera(camera->node());
    if (!currentPiece) return;
    if (Input::PointerHeld()) {
        DragCurrentPiece(camera->node());
    } else if (Input::PointerReleasedThisFrame() && isHoldingPiece) {
        if (isInCorrectPosition) {
            ResetPad();
        } else {
            SetIsHoldingCurrentPiece(false);
            ReturnCurrentPiece();
        }
    }
}

void DragAndDropPad::FacePlaneToCamera(const Node& camera) {
    if (!planeCollider) return;
    Node& plane = planeCollider->node();
    // Half a turn about the camera's up axis: the plane's forward is the camera's backward.
    plane.SetWorldRotation(camera.worldRotation() * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    plane.SetWorldPosition(camera.worldPosition() - plane.forward() * distanceZ);
}

void DragAndDropPad::DragCurrentPiece(const Node& cameraNode) {
    PhysicsWorld* world = PhysicsWorld::Current();
    const Camera* camera = cameraNode.GetComponent<Camera>();
    if (!world || !camera) return;
    const Ray ray = camera->ScreenPointToRay(Input::PointerPosition(), Input::ScreenSize());
    const auto hit =
        world->Raycast(ray, std::numeric_limits<float>::max(), HitLayerMask(), true, world->queriesHitBackFaces());
    if (!hit || !isHoldingPiece) return;
    const Collider* collider = hit->collider.get();
    const BuildPiece* piece = collider ? collider->node().GetComponentInParent<BuildPiece>() : nullptr;
    // Without a target (its build went away) nothing the ray meets is the right place.
    BuildPiece* target = highlightedPiece.get();
    isInCorrectPosition = target && piece == target;
    if (target) target->SetColor(isInCorrectPosition);
    Node& dragged = currentPiece->node();
    const glm::vec3 position = dragged.worldPosition();
    const float follow = std::clamp(pieceDragSmoothing * Time::Delta(), 0.0f, 1.0f);
    dragged.SetWorldPosition(position + (hit->point - position) * follow);
}

void DragAndDropPad::ResetPad() {
    onReachedCorrectPosition.Invoke();
    SetIsHoldingCurrentPiece(false);
    if (currentPiece) Destroy(currentPiece->node());
    if (highlightedPiece) Destroy(highlightedPiece->node());
    highlightedPiece = nullptr;
    currentPiece = nullptr;
}

void DragAndDropPad::ReturnCurrentPiece() {
    if (highlightedPiece) highlightedPiece->Highlight();
    StopTask(returnTask);
    returnTask = StartTask(COR_Return());
}

Task DragAndDropPad::COR_Return() {
    // The copy that is sent back; once it is placed (destroyed) there is nothing left to pull.
    const Ref<BuildPiece> piece = currentPiece;
    if (!piece) co_return;
    const glm::vec3 start = piece->node().worldPosition();
    for (float t = 0; t < 1;) {
        if (!piece || !spawnTransform) break;
        // A duration that is not positive is an arrival at once.
        t = returnDuration > 0 ? t + Time::Delta() / returnDuration : 1;
        piece->node().SetWorldPosition(start +
                                       (spawnTransform->TransformPoint(padOffset_) - start) * std::min(t, 1.0f));
        co_await NextFrame();
    }
    // Back on the pad, at the pad's size.
    if (piece && piece == currentPiece) ShowFullSize(false);
    returnTask = {};
}

void DragAndDropPad::Reflect(Fields& f) {
    f("spawnTransform", spawnTransform);
    f("padFit", padFit);
    f("planeCollider", planeCollider);
    f("hitlayer", hitlayer);
    f("distanceZ", distanceZ);
    f("pieceDragSmoothing", pieceDragSmoothing);
    f("returnDuration", returnDuration);
    f("onIsDraggingPieceChanged", onIsDraggingPieceChanged);
    f("onReachedCorrectPosition", onReachedCorrectPosition);
    f("onSpawnedPiece", onSpawnedPiece);
    f("currentPiece", currentPiece);
    f("isHoldingPiece", isHoldingPiece);
    f("highlightedPiece", highlightedPiece);
    f("isInCorrectPosition", isInCorrectPosition);
    f.Method("ETR_GetCurrentPiece", &DragAndDropPad::ETR_GetCurrentPiece);
}

}  // namespace rollworks
