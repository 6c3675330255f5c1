/*
 * Builds a Bullet sphere from the radius and the node's scale. The setters store first and then
 * call ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace rollworks {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::SetCenter(glm::vec3 center) {
    center_ = center;
    ShapeChanged();
}

ColliderShape SphereCollider::MakeShape(glm::vec3 scale) const {
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const float radius = std::abs(radius_) * largest;
    ColliderShape result;
    // An infinite or NaN radius leaves the shape null, and zero becomes 0.0001. Radius 0.5 under
    // scale (1, -3, 2) gives 1.5.
    if (std::isfinite(radius)) result.shape = std::make_unique<btSphereShape>(std::max(radius, 1e-4f));
    return result;
}

void SphereCollider::Reflect(Fields& f) {
    Collider::Reflect(f);
    f("radius", radius_);
    f("center", center_);
}

}  // namespace rollworks
