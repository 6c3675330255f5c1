// A camera placement the brain can follow: the node's world position and rotation and a lens.
// It is live while its node is active and it is enabled; among live cameras the highest
// priority wins, and among equal priorities the one activated last.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/camera/Lens.h"
#include "engine/core/Behaviour.h"

namespace rollworks {

class Scene;

class VirtualCamera : public Behaviour {
public:
    int priority = 10;
    Lens lens;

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
