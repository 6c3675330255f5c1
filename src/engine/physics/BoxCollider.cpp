/*
 * Holds a box's size and centre and turns them into a Bullet box shape; each setter ends in
 * ShapeChanged, so the world rebuilds the shape before using it again.
 */
#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <cmath>
#include <glm/common.hpp>

#include "engine/physics/BulletMath.h"

namespace rollworks {

void BoxCollider::SetSize(glm::vec3 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider::SetCenter(glm::vec3 center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::FitTo(const Bounds& bounds) {
    center_ = bounds.center();
    size_ = glm::abs(bounds.size());
    ShapeChanged();
}

ColliderShape BoxCollider::MakeShape(glm::vec3 scale) const {
    // Bullet takes half extents, without sign: size 2 at scale -3 gives 3. A flat axis is held at
    // 0.0001.
    const glm::vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(1e-4f));
    ColliderShape result;
    if (std::isfinite(half.x) && std::isfinite(half.y) && std::isfinite(half.z))
        result.shape = std::make_unique<btBoxShape>(ToBt(half));
    return result;
}

void BoxCollider::Reflect(Fields& f) {
    Collider::Reflect(f);
    f("size", size_);
    f("center", center_);
}

}  // namespace rollworks
