// A box of a size around a centre in the node's local space, scaled with the node.
#pragma once

#include "engine/core/Bounds.h"
#include "engine/physics/Collider.h"

namespace rollworks {

class BoxCollider : public Collider {
public:
    glm::vec3 size() const { return size_; }
    void SetSize(glm::vec3 size);
    glm::vec3 center() const override { return center_; }
    void SetCenter(glm::vec3 center);
    // Fits the box to local bounds (a mesh's): the same centre and size.
    void FitTo(const Bounds& bounds);

    ColliderShape MakeShape(glm::vec3 scale) const override;
    void Reflect(Fields& f) override;

private:
    glm::vec3 size_{1, 1, 1};
    glm::vec3 center_{0, 0, 0};
};

}  // namespace rollworks
