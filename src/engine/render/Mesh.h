// Triangle geometry: vertices with position, normal, texture coordinate and colour, indices,
// sub-meshes (one per material slot) and the bounds around every vertex.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/physics/Bounds.h"

namespace rollworks {

struct MeshVertex {
    glm::vec3 position{0, 0, 0};
    glm::vec3 normal{0, 1, 0};
    glm::vec2 uv{0, 0};
    Color color = Color::White();
};

// A range of the index list drawn with one material slot.
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class Mesh {
public:
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    // Empty means one sub-mesh over every index.
    std::vector<SubMesh> subMeshes;

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // The ranges drawn, one per material slot; never empty for a mesh with indices.
    std::vector<SubMesh> Ranges() const;
    // Empty when the mesh is well formed; otherwise what is wrong (an index past the vertices,
    // a triangle list whose length is not a multiple of three, a range outside the indices).
    std::string Validate() const;

    // Unique per mesh added to the mesh library, so drawing backends can cache by it.
    std::uint64_t id() const { return id_; }

private:
    friend class MeshLibrary;
    Bounds bounds_;
    std::uint64_t id_ = 0;
};

}  // namespace rollworks
