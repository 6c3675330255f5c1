// A sphere around a centre in the node's local space; the node's largest scale axis scales it.
#pragma once

#include "engine/physics/Collider.h"

namespace rollworks {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    glm::vec3 center() const override { return center_; }
    void SetCenter(glm::vec3 center);

    ColliderShape MakeShape(glm::vec3 scale) const override;
    void Reflect(Fields& f) override;

private:
    float radius_ = 0.5f;
    glm::vec3 center_{0, 0, 0};
};

}  // namespace rollworks
