// The frame system that advances particle emitters and trails, after the late frame hooks so
// that they follow where the game left their nodes this frame. Headless runs use it too, so
// "is this effect still playing" means the same with and without a window.
#pragma once

#include "engine/core/FrameLoop.h"

namespace rollworks {

class EffectSimulator : public FrameSystem {
public:
    void OnLateUpdate() override;
};

}  // namespace rollworks
