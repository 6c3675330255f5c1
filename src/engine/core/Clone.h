// Copies of nodes for game code: Clone a live subtree, Instantiate a template. Both copy the
// whole subtree with every component's current reflected values, remap references and
// bindings that point inside it and keep those that point outside. A copy that is active in
// a live scene runs its creation and enable hooks inside the call, and its start hooks before
// its first frame.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Node.h"

namespace rollworks {

class Scene;

// A copy of `original` under `parent`, keeping the original's local placement. Without a
// parent the copy goes to the top level of the active scene (or of the original's scene when
// none is active). Nullptr for a destroyed original or parent.
Node* Clone(const Node& original, Node* parent = nullptr);

// A copy of `templ` placed at the world `position` and `rotation`, under `parent` as above.
Node* Instantiate(const Node& templ, const glm::vec3& position, const glm::quat& rotation, Node* parent = nullptr);

}  // namespace rollworks
