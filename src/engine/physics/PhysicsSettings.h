// The scene's physics settings, authored on one node: the fixed step, gravity, solver
// iterations, layer pairs that do not collide and the defaults of ray queries. Applied to the
// current world and to the engine's time in the creation hook, before any other behaviour's.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/LayerPair.h"

namespace rollworks {

class PhysicsWorld;

class PhysicsSettings : public Behaviour {
public:
    static constexpr float kDefaultFixedStep = 0.02f;

    float fixedStep = kDefaultFixedStep;
    glm::vec3 gravity{0, -9.81f, 0};
    int solverIterations = 10;
    std::vector<LayerPair> ignoredLayerPairs;
    bool queriesHitTriggers = true;
    bool queriesHitBackFaces = false;

    int ExecutionOrder() const override { return -100; }
    void OnCreate() override;
    // A fixed step that is not a positive number (or above a second) keeps the default, and
    // iterations are held to at least one.
    void ApplyTo(PhysicsWorld& world) const;
    void Reflect(Fields& f) override;
};

}  // namespace rollworks
