// A volume of the build's base, its role given by its node's tag: the ground ends a fall, an
// ending or entrance volume puts the ball back onto a path (one of two at random if asked).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rollworks {

class PathOwner;

class BaseCollider : public Behaviour {
public:
    static constexpr const char* ENTRANCE_TAG = "BaseEntrance";
    static constexpr const char* ENDING_TAG = "BaseEnding";
    static constexpr const char* GROUND_TAG = "BaseGround";

    bool randomizePaths = false;
    Ref<PathOwner> pathOwner;
    Ref<PathOwner> pathOwner2;  // the alternative when randomizePaths is set

    // pathOwner2 or pathOwner with even odds.
    PathOwner* GetRandomPath() const;

    void OnTriggerEntry(Collider& other) override;
    void Reflect(Fields& f) override;
};

}  // namespace rollworks
