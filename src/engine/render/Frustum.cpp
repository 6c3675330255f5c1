/*
 * Turns a view-projection matrix into six planes facing inwards and tests boxes and points against
 * them by signed distance. FromCamera passes the camera's matrix to FromMatrix; both tests then
 * only read the planes and stop at the first one that rejects.
 */
#include "engine/render/Frustum.h"

#include <glm/geometric.hpp>

#include "engine/render/BoundsMath.h"
#include "engine/render/Camera.h"

namespace rollworks {

Frustum Frustum::FromMatrix(const glm::mat4& m) {
    // Each plane is the fourth row of the matrix plus or minus one of the first three.
    const glm::vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const glm::vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    Frustum frustum;
    frustum.planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (glm::vec4& plane : frustum.planes_) {
        const float length = glm::length(glm::vec3(plane));
        // Scaling all four components leaves the plane where it is but makes dot + w a true
        // distance. A zero normal is skipped to avoid dividing by zero.
        if (length > 0) plane /= length;
    }
    return frustum;
}

Frustum Frustum::FromCamera(const Camera& camera, glm::vec2 screenSize) {
    return FromMatrix(camera.ViewProjection(screenSize));
}

bool Frustum::Intersects(const Bounds& box) const {
    if (BoundsMath::IsEmpty(box)) return false;
    const glm::vec3 centre = box.center(), extents = BoundsMath::Extents(box);
    for (const glm::vec4& plane : planes_) {
        const glm::vec3 normal{plane};
        // How far the box reaches from its centre along the normal: normal (0.6, 0.8, 0) with
        // extents (1, 2, 3) gives 0.6 + 1.6 = 2.2.
        const float reach = glm::dot(glm::abs(normal), extents);
        if (glm::dot(normal, centre) + plane.w + reach < 0) return false;
    }
    return true;
}

bool Frustum::Contains(const glm::vec3& point) const {
    for (const glm::vec4& plane : planes_)
        if (glm::dot(glm::vec3(plane), point) + plane.w < 0) return false;
    return true;
}

}  // namespace rollworks
