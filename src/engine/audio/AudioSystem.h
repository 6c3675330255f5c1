// Drives the audio backend from the frame loop: at the start of each frame it advances
// playback by the frame's real time, and after the late frame hooks it places the listener at
// the main camera and pushes every playing source's volume, pitch and position.
#pragma once

#include "engine/core/FrameLoop.h"

namespace rollworks {

class AudioSystem : public FrameSystem {
public:
    void OnInput() override;
    void OnLateUpdate() override;
};

}  // namespace rollworks
