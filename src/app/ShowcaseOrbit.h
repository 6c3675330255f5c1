// Carries its node round a circle at a steady speed: the showcase's comet, which draws a
// trail. Runs on scaled time, so the time scale slows it like everything else.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace rollworks {

class ShowcaseOrbit : public Behaviour {
public:
    glm::vec3 centre{0, 0, 0};  // in the parent's space
    float radius = 3;
    float degreesPerSecond = 120;
    float bobHeight = 0.5f;  // up and down twice per turn
    float startDegrees = 0;

    void OnStart() override;
    void OnFrame() override;
    void Reflect(Fields& f) override;

private:
    void Place();
    float angle_ = 0;
};

}  // namespace rollworks
