// The path-end volume: where the built part of a path ends, a ball leaves the path and falls,
// swirls and falls, or rolls on without slowing down.
#pragma once

#include "engine/core/Behaviour.h"

namespace rollworks {

class EndPathCollider : public Behaviour {
public:
    bool outlooksSwirl = false;  // authored; wins over noSlowdown
    bool noSlowdown = false;     // set by the build from the piece that ends the built part

    void SetNoSlowDown(bool v) { noSlowdown = v; }

    void OnTriggerEntry(Collider& other) override;
    void Reflect(Fields& f) override;
};

}  // namespace rollworks
