// Sits on the main camera and places it where the live virtual camera is. When another camera
// becomes live it blends from where the main camera stood to the new camera (which may still
// move meanwhile) over blendTime seconds with ease-in-out: position, rotation, field of view
// and orthographic size; the lens kind switches at the blend's start. The first live camera,
// or a blend time of 0, is a cut. With no live camera the main camera stays where it is.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/Lens.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rollworks {

class CameraBrain : public Behaviour {
public:
    float blendTime = 2;           // seconds
    bool ignoreTimeScale = false;  // blend on real time instead of game time

    // A blend towards the live camera is under way.
    bool IsBlending() const { return blending_; }
    // The camera followed now, or blended to.
    VirtualCamera* ActiveCamera() const { return active_.get(); }
    // Whether `camera` takes part in the picture: the active camera, or the one a running
    // blend comes from.
    bool IsLive(const VirtualCamera& camera) const;
    // Progress of the running blend, 0..1 (1 when none runs).
    float BlendProgress() const;
    // The next change of live camera is a cut, whatever the blend time (a change of scene
    // half, where a blend would fly over empty space).
    void CutToNextCamera() { cutNext_ = true; }

    // Chooses the live camera and moves the main camera; run once per frame after the late
    // frame hooks, by the camera system.
    void UpdateBrain(float deltaSeconds);

    void Reflect(Fields& f) override;

private:
    struct Pose {
        glm::vec3 position{0, 0, 0};
        glm::quat rotation{1, 0, 0, 0};
        Lens lens;
    };
    Pose CurrentPose() const;
    void Apply(const Pose& pose);

    Ref<VirtualCamera> active_;
    Ref<VirtualCamera> outgoing_;
    bool blending_ = false;
    bool placed_ = false;  // a live camera has placed the main camera once
    bool cutNext_ = false;
    float elapsed_ = 0;
    Pose from_;
};

}  // namespace rollworks
