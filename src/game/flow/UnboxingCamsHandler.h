// The two unboxing cameras: the drop camera until the last state, then the view camera, whose
// field of view widens until both markers are on screen, once.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/flow/UnboxingStateManager.h"

namespace rollworks {

class Camera;
class MeshRenderer;
class VirtualCamera;

class UnboxingCamsHandler : public Behaviour {
public:
    // A perspective projection needs a field of view below half a turn; the widening stops
    // growing there even if a marker never comes into view.
    static constexpr float MAX_FIELD_OF_VIEW = 179;

    Ref<VirtualCamera> setPieceDropCamera;  // live in every state but the last
    Ref<VirtualCamera> setPieceViewCamera;  // live in the last state
    // The markers, entries 0 and 1; further entries are ignored, and a missing one counts as
    // on screen, so the widening never waits for a marker that is not there.
    std::vector<Ref<MeshRenderer>> fovBalls;
    float fovChangeSpeed = 10;                       // degrees per second
    float startingFov = 60;                          // degrees
    Ref<UnboxingStateManager> unboxingStateManager;  // found at creation
    bool fixFov = false;                             // the widening is running

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    void OnStateChanged();
    bool MarkerOnScreen(std::size_t index, const Camera* camera) const;

    Connection stateChanged_;
};

}  // namespace rollworks
