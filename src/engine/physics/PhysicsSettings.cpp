/*
 * Hands the authored physics values to the current world when the settings node is created. With
 * no world, just the fixed step takes effect, as it belongs to the engine's time.
 */
#include "engine/physics/PhysicsSettings.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace rollworks {

void PhysicsSettings::OnCreate() {
    if (PhysicsWorld* world = PhysicsWorld::Current())
        ApplyTo(*world);
    else
        Time::SetFixedDelta(fixedStep > 0 && fixedStep <= 1 ? fixedStep : kDefaultFixedStep);
}

void PhysicsSettings::ApplyTo(PhysicsWorld& world) const {
    Time::SetFixedDelta(fixedStep > 0 && fixedStep <= 1 ? fixedStep : kDefaultFixedStep);
    // One NaN or infinite component rejects the whole vector, and the world keeps the gravity it
    // had.
    if (std::isfinite(gravity.x) && std::isfinite(gravity.y) && std::isfinite(gravity.z)) world.SetGravity(gravity);
    world.SetSolverIterations(solverIterations);
    // Built fresh, not from the world's present matrix, so no earlier setting carries over.
    CollisionMatrix matrix;
    for (const LayerPair& pair : ignoredLayerPairs) matrix.Set(pair.first, pair.second, false);
    world.SetCollisionMatrix(matrix);
    world.SetQueriesHitTriggers(queriesHitTriggers);
    world.SetQueriesHitBackFaces(queriesHitBackFaces);
}

void PhysicsSettings::Reflect(Fields& f) {
    f("fixedStep", fixedStep);
    f("gravity", gravity);
    f("solverIterations", solverIterations);
    f("ignoredLayerPairs", ignoredLayerPairs);
    f("queriesHitTriggers", queriesHitTriggers);
    f("queriesHitBackFaces", queriesHitBackFaces);
}

}  // namespace rollworks
