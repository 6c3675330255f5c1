// The build-centre follower: on every build change its node glides to the centre of the new
// build, taking what hangs under it (the cameras' framing) along.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rollworks {

class LevelSetManager;
class Set;

class CameraTransition : public Behaviour {
public:
    static constexpr float MOVE_DURATION = 0.5f;  // seconds

    Ref<LevelSetManager> levelSetManager;  // found in the creation hook

    void UpdateCamRotation(Set* set);

    void OnCreate() override;
    void OnEnable() override;
    void Reflect(Fields& f) override;
};

}  // namespace rollworks
