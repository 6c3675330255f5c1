// Turns the camera pivot back to its home angle on every build change, so each build is first
// seen from the front.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rollworks {

class GameplayInputPanel;
class LevelSetManager;
class Set;

class CameraRotationReset : public Behaviour {
public:
    // Authored.
    float rotationResetDelay = 0.5f;  // seconds the turn back takes
    Ref<GameplayInputPanel> RotateCam;
    Ref<LevelSetManager> levelSetManager;

    void UpdateCamRotation(Set* set);

    void OnEnable() override;
    void Reflect(Fields& f) override;
};

}  // namespace rollworks
