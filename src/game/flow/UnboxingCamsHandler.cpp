/*
 * Switches between two virtual cameras on each state change, then fits the view lens to two marker
 * meshes. Entering the last state sets fixFov, which lets OnPhysicsStep widen the lens a little
 * per step. Once both markers count as on screen, that method hides them and clears the flag, so
 * later steps return at once.
 */
#include "game/flow/UnboxingCamsHandler.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace rollworks {

void UnboxingCamsHandler::OnCreate() {
    unboxingStateManager = node().scene().FindFirst<UnboxingStateManager>(true);
    if (unboxingStateManager)
        stateChanged_ = unboxingStateManager->onUnboxingStateChanged.Subscribe(
            [this](Object*, const UnboxingStateManager::UnboxingStates&) { OnStateChanged(); });
    if (setPieceViewCamera) setPieceViewCamera->lens.fieldOfView = startingFov;
}

void UnboxingCamsHandler::OnDisable() {
    if (unboxingStateManager) unboxingStateManager->onUnboxingStateChanged.Unsubscribe(stateChanged_);
}

// Asks the manager instead of using the event's argument; this works because SetUnboxingState
// stores the new state before it raises the event. The manager is not checked for null, as only
// its own event leads here.
void UnboxingCamsHandler::OnStateChanged() {
    const bool last = unboxingStateManager->IsLastState();
    if (last) fixFov = true;
    if (setPieceViewCamera) setPieceViewCamera->node().SetActive(last);
    if (setPieceDropCamera) setPieceDropCamera->node().SetActive(!last);
}

bool UnboxingCamsHandler::MarkerOnScreen(std::size_t index, const Camera* camera) const {
    const MeshRenderer* marker = index < fovBalls.size() ? fovBalls[index].get() : nullptr;
    if (!marker) return true;
    // Without a main camera, a marker that exists counts as off screen.
    return camera && marker->IsVisibleFrom(*camera, Input::ScreenSize());
}

void UnboxingCamsHandler::OnPhysicsStep() {
    if (!fixFov) return;
    // One look-up of the main camera for both markers; it walks the scene.
    const Camera* camera = Camera::Main();
    const bool first = MarkerOnScreen(0, camera);
    const bool second = MarkerOnScreen(1, camera);
    if (!first && !second && setPieceViewCamera) {
        float& fov = setPieceViewCamera->lens.fieldOfView;
        // At the default 10 degrees per second a step of 0.02 s adds 0.2 degrees, so going from 60
        // to the cap of 179 would take 11.9 s.
        fov = std::min(fov + Time::FixedDelta() * fovChangeSpeed, MAX_FIELD_OF_VIEW);
    }
    if (first && second) {
        for (std::size_t i = 0; i < std::min<std::size_t>(fovBalls.size(), 2); ++i)
            if (fovBalls[i]) fovBalls[i]->node().SetActive(false);
        fixFov = false;
    }
}

void UnboxingCamsHandler::Reflect(Fields& f) {
    f("setPieceDropCamera", setPieceDropCamera);
    f("setPieceViewCamera", setPieceViewCamera);
    f("fovBalls", fovBalls);
    f("fovChangeSpeed", fovChangeSpeed);
    f("startingFov", startingFov);
    f("fixFov", fixFov);
}

}  // namespace rollworks
