// Static triangles in the node's local space (a track's surface): a vertex list and three
// indices per triangle, front faces wound counter-clockwise. Triangles with an index outside
// the vertex list or a vertex that is not a number are left out.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace rollworks {

class MeshCollider : public Collider {
public:
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices);
    // Triangles that the shape keeps.
    int ValidTriangleCount() const;

    ColliderShape MakeShape(glm::vec3 scale) const override;
    bool CanJoinBody() const override { return false; }
    void Reflect(Fields& f) override;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<int> indices_;
};

}  // namespace rollworks
