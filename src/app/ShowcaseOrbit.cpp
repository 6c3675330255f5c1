/*
 * Advances one angle by the frame's time and turns it into a local position; OnStart places the
 * node before the first step.
 */
#include "app/ShowcaseOrbit.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"

namespace rollworks {

void ShowcaseOrbit::OnStart() {
    angle_ = startDegrees;
    Place();
}

void ShowcaseOrbit::OnFrame() {
    // Wrapping keeps the float small and precise: 350 plus 20 becomes 10. The bob's doubled angle
    // also repeats over 360, so nothing jumps.
    angle_ = std::fmod(angle_ + degreesPerSecond * Time::Delta(), 360.0f);
    Place();
}

void ShowcaseOrbit::Place() {
    const float a = glm::radians(angle_);
    node().SetLocalPosition(centre +
                            glm::vec3(std::cos(a) * radius, std::sin(2 * a) * bobHeight, std::sin(a) * radius));
}

void ShowcaseOrbit::Reflect(Fields& f) {
    f("centre", centre);
    f("radius", radius);
    f("degreesPerSecond", degreesPerSecond);
    f("bobHeight", bobHeight);
    f("startDegrees", startDegrees);
}

}  // namespace rollworks
