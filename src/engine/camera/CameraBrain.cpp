/*
 * Follows the chosen virtual camera by writing its pose to this node and to the node's Camera, if
 * it has one, either at once or through an eased blend. UpdateBrain drives it: when the choice
 * changes it saves the current pose in from_ and restarts elapsed_, and while blending it mixes
 * from_ with the target pose, which is read afresh on each call. Apply also sets placed_, which
 * lets later changes blend.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"

namespace rollworks {

namespace {

// The slope is zero at both ends, so a blend starts and stops gently; 0.25 gives 0.0625 * 2.5 =
// 0.156.
float EaseInOut(float t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

bool CameraBrain::IsLive(const VirtualCamera& camera) const {
    // A cut leaves outgoing_ set, so it counts only while blending_ is true.
    return active_.get() == &camera || (blending_ && outgoing_.get() == &camera);
}

float CameraBrain::BlendProgress() const {
    if (!blending_) return 1;
    return std::clamp(elapsed_ / blendTime, 0.0f, 1.0f);
}

CameraBrain::Pose CameraBrain::CurrentPose() const {
    Pose pose;
    pose.position = node().worldPosition();
    pose.rotation = node().worldRotation();
    if (const Camera* camera = node().GetComponent<Camera>()) {
        pose.lens.orthographic = camera->orthographic;
        pose.lens.fieldOfView = camera->fieldOfView;
        pose.lens.orthographicSize = camera->orthographicSize;
        pose.lens.nearClip = camera->nearClip;
        pose.lens.farClip = camera->farClip;
    }
    return pose;
}

void CameraBrain::Apply(const Pose& pose) {
    placed_ = true;
    node().SetWorldPosition(pose.position);
    node().SetWorldRotation(pose.rotation);
    if (Camera* camera = node().GetComponent<Camera>()) {
        camera->orthographic = pose.lens.orthographic;
        camera->fieldOfView = pose.lens.fieldOfView;
        camera->orthographicSize = pose.lens.orthographicSize;
        camera->nearClip = pose.lens.nearClip;
        camera->farClip = pose.lens.farClip;
    }
}

void CameraBrain::UpdateBrain(float deltaSeconds) {
    VirtualCamera* chosen = VirtualCamera::Choose(node().scene());
    if (chosen != active_.get()) {
        outgoing_ = active_;
        active_ = chosen;
        if (!chosen) {
            blending_ = false;
            outgoing_ = {};
            return;
        }
        // Blending from the picture as it stands also covers a change in the middle of a blend.
        from_ = CurrentPose();
        elapsed_ = 0;
        // A requested cut is used up by the next camera chosen; the return above keeps it pending
        // while no camera is live.
        blending_ = placed_ && blendTime > 0 && !cutNext_;
        cutNext_ = false;
    }
    if (!chosen) return;

    Pose target;
    target.position = chosen->PlacementPosition();
    target.rotation = chosen->node().worldRotation();
    target.lens = chosen->lens;
    if (!blending_) {
        Apply(target);
        return;
    }
    // A negative step must not run the blend backwards.
    elapsed_ += std::max(deltaSeconds, 0.0f);
    const float t = std::clamp(elapsed_ / blendTime, 0.0f, 1.0f);
    if (t >= 1) {
        blending_ = false;
        outgoing_ = {};
        Apply(target);
        return;
    }
    const float k = EaseInOut(t);
    // Starting from the target makes the clip planes, like the lens kind, switch on the first
    // blended frame.
    Pose mixed = target;
    mixed.position = glm::mix(from_.position, target.position, k);
    mixed.rotation = glm::slerp(from_.rotation, target.rotation, k);
    mixed.lens.fieldOfView = glm::mix(from_.lens.fieldOfView, target.lens.fieldOfView, k);
    mixed.lens.orthographicSize = glm::mix(from_.lens.orthographicSize, target.lens.orthographicSize, k);
    Apply(mixed);
}

void CameraBrain::Reflect(Fields& f) {
    f("blendTime", blendTime);
    f("ignoreTimeScale", ignoreTimeScale);
}

}  // namespace rollworks
