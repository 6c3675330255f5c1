/*
 * Both functions drive a single-use Cloner in two steps: Add builds an inactive copy, and Finish
 * fills in its values and switches it on. Anything that hooks must see on the copy has to be set
 * between the two.
 */
#include "engine/core/Clone.h"

#include "engine/core/Cloner.h"
#include "engine/core/Scene.h"

namespace rollworks {
namespace {

Scene& TargetScene(const Node& original, Node* parent) {
    if (parent) return parent->scene();
    if (Scene* active = Scene::Active()) return *active;
    return original.scene();
}

}  // namespace

Node* Clone(const Node& original, Node* parent) {
    Cloner cloner(TargetScene(original, parent));
    Node* copy = cloner.Add(original, parent);
    cloner.Finish();
    return copy;
}

Node* Instantiate(const Node& templ, const glm::vec3& position, const glm::quat& rotation, Node* parent) {
    Cloner cloner(TargetScene(templ, parent));
    Node* copy = cloner.Add(templ, parent);
    if (copy) {
        // Placed before the hooks run, so creation hooks see where the copy stands.
        copy->SetWorldPosition(position);
        copy->SetWorldRotation(rotation);
    }
    // After an Add that returned nullptr nothing is recorded, so this does nothing.
    cloner.Finish();
    return copy;
}

}  // namespace rollworks
