/*
 * Picks the virtual camera to follow and works out where it stands, using a process-wide counter
 * to order activations.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace rollworks {

namespace {
std::uint64_t nextActivation = 1;
}

void VirtualCamera::OnEnable() {
    activationSequence_ = nextActivation++;
}

VirtualCamera* VirtualCamera::Choose(const Scene& scene) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : scene.FindAll<VirtualCamera>()) {
        if (!camera->isActiveAndEnabled()) continue;
        // With priorities 10, 20 and 20, the later activated of the two 20s wins, whatever order
        // the scene lists them in.
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->activationSequence_ > best->activationSequence_))
            best = camera;
    }
    return best;
}

glm::vec3 VirtualCamera::PlacementPosition() const {
    const glm::vec3 own = node().worldPosition();
    // Just the position of the followed node is added; its rotation does not turn the offset.
    return follow ? own + follow->worldPosition() : own;
}

void VirtualCamera::Reflect(Fields& f) {
    f("priority", priority);
    f("lens", lens);
    f("follow", follow);
}

}  // namespace rollworks
