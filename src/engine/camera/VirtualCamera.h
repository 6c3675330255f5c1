// A camera placement the brain can follow: the node's world position and rotation and a lens.
// It is live while its node is active and it is enabled; among live cameras the highest
// priority wins, and among equal priorities the one activated last. A camera may be carried
// along by another node, so a rig that turns about the origin can look at a build elsewhere.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/camera/Lens.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rollworks {

class Scene;

class VirtualCamera : public Behaviour {
public:
    int priority = 10;
    Lens lens;
    // When set, the camera stands at its own world position shifted by this node's.
    Ref<Node> follow;

    // Where the brain places the real camera while this one is followed.
    glm::vec3 PlacementPosition() const;

    // Counts up on every activation, so the newest activated camera wins ties.
    std::uint64_t activationSequence() const { return activationSequence_; }

    // The camera the brain should follow: the best of the live cameras of `scene`, or nullptr.
    static VirtualCamera* Choose(const Scene& scene);

    void OnEnable() override;
    void Reflect(Fields& f) override;

private:
    std::uint64_t activationSequence_ = 0;
};

}  // namespace rollworks
