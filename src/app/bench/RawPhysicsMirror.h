// The game's physics at one moment, copied into a plain Bullet world: the same sphere bodies
// (placement, velocity, mass, friction, damping, gravity), the same static triangle meshes and
// trigger volumes (sharing their shapes), the same layer pairs, stepped at the game's fixed
// step with no game code at all. It is what the game's frame would cost if the game cost
// nothing but the simulation. A ball that falls below every static collider (nothing steers
// it along the track here) is put back where it was when copied, so the world keeps its load.
#pragma once

#include <memory>

namespace rollworks {

class PhysicsWorld;

class RawPhysicsMirror {
public:
    explicit RawPhysicsMirror(const PhysicsWorld& game);
    ~RawPhysicsMirror();
    RawPhysicsMirror(const RawPhysicsMirror&) = delete;
    RawPhysicsMirror& operator=(const RawPhysicsMirror&) = delete;

    // One frame of `frameSeconds`: as many whole steps of `fixedStep` as the game's loop takes,
    // the remainder carried to the next frame.
    void Frame(float frameSeconds, float fixedStep);

    int dynamicBodies() const;
    int otherObjects() const;  // static and kinematic bodies, meshes and triggers
    long respawns() const;

private:
    struct World;
    std::unique_ptr<World> world_;
};

}  // namespace rollworks
