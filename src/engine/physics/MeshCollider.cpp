/*
 * Builds a static Bullet triangle mesh from a vertex and index list. One filter,
 * ForEachValidTriangle, serves both the count and the shape, so the two agree on which triangles
 * are kept. MakeShape copies the scaled data into a MeshData that travels with the shape, so later
 * edits to the collider's lists don't disturb a shape already built.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <cmath>

namespace rollworks {
namespace {

// The triangles a shape points into; Bullet keeps references, so they live beside it.
struct MeshData {
    std::vector<float> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
};

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Leftover indices that don't complete a triangle are ignored: seven indices give two triangles.
template <class Visit>
void ForEachValidTriangle(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices, Visit visit) {
    const int count = static_cast<int>(vertices.size());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // This must come before the finite test, which uses the indices to read the vertices.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        if (!IsFinite(vertices[static_cast<std::size_t>(a)]) || !IsFinite(vertices[static_cast<std::size_t>(b)]) ||
            !IsFinite(vertices[static_cast<std::size_t>(c)]))
            continue;
        visit(a, b, c);
    }
}

}  // namespace

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
}

int MeshCollider::ValidTriangleCount() const {
    int count = 0;
    ForEachValidTriangle(vertices_, indices_, [&](int, int, int) { ++count; });
    return count;
}

ColliderShape MeshCollider::MakeShape(glm::vec3 scale) const {
    auto data = std::make_shared<MeshData>();
    data->vertices.reserve(vertices_.size() * 3);
    // Every vertex is copied, even unused ones, so the original indices stay correct without
    // renumbering.
    for (const glm::vec3& v : vertices_) {
        const glm::vec3 scaled = v * scale;  // baked in, so ray queries see the plain triangles
        data->vertices.insert(data->vertices.end(), {scaled.x, scaled.y, scaled.z});
    }
    // A mirroring scale turns the winding around; swapping two corners keeps front faces front.
    const bool mirrored = scale.x * scale.y * scale.z < 0;
    // With scale (-1, 1, 1), triangle (0, 1, 2) is stored as (0, 2, 1).
    ForEachValidTriangle(vertices_, indices_, [&](int a, int b, int c) {
        data->indices.insert(data->indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
    });
    ColliderShape result;
    if (data->indices.empty()) return result;
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(data->indices.size() / 3);
    // Bullet keeps this raw pointer, so the vectors must not grow from here on; a reallocation
    // would leave it dangling.
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int);
    mesh.m_numVertices = static_cast<int>(vertices_.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices.data());
    mesh.m_vertexStride = 3 * sizeof(float);
    data->array.addIndexedMesh(mesh, PHY_INTEGER);
    result.shape = std::make_unique<btBvhTriangleMeshShape>(&data->array, true);
    // Moving the shared_ptr hands over ownership without moving the MeshData, so the shape's
    // pointer to its array stays valid.
    result.data = std::move(data);
    return result;
}

void MeshCollider::Reflect(Fields& f) {
    Collider::Reflect(f);
    f("vertices", vertices_);
    f("indices", indices_);
}

}  // namespace rollworks
