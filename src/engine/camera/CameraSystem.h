// Runs every camera brain of the active scene after the late frame hooks, so the cameras
// follow placements the frame's hooks have finished moving.
#pragma once

#include "engine/core/FrameLoop.h"

namespace rollworks {

class CameraSystem : public FrameSystem {
public:
    void OnLateUpdate() override;
};

}  // namespace rollworks
