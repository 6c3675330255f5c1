// Advances every enabled animation controller of the active scene by the frame's game time,
// after the frame hooks (so a state started in a frame hook shows its first step this frame).
#pragma once

#include "engine/core/FrameLoop.h"

namespace rollworks {

class AnimationSystem : public FrameSystem {
public:
    void OnFrameUpdate() override;
};

}  // namespace rollworks
