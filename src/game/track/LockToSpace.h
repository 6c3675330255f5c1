// An authoring aid on a path owner's node: keeps a flat path's node in the path's plane at the
// world origin while the scene is being laid out. During play it only records where it is.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/path/PathSpace.h"

namespace rollworks {

class PathOwner;

class LockToSpace : public Behaviour {
public:
    Ref<PathOwner> creator;  // authored

    PathSpace space = PathSpace::xyz;
    glm::vec3 angles{0};
    glm::vec3 position{0};

    // Called by the authoring tools after the node's values change; never during play.
    void Validate();

    void OnCreate() override;
    void Reflect(Fields& f) override;

private:
    void Record();
};

}  // namespace rollworks
