// Triangle geometry: vertices with position, normal, texture coordinate and colour, indices,
// sub-meshes (one per material slot) and the bounds around every vertex.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"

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

class Mesh;

// A coarser stand-in drawn while the mesh looks at most `maxPixels` tall on screen.
struct MeshLod {
    float maxPixels = 0;
    std::shared_ptr<const Mesh> mesh;
};

class Mesh {
public:
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    // Empty means one sub-mesh over every index.
    std::vector<SubMesh> subMeshes;

    // A closed surface, wound outwards: from outside only front faces are ever seen, so a
    // shadow pass may leave out the faces turned away from the light.
    bool closed = false;
    // A sphere of diameter 1 around the origin: seen small, it may be drawn as a disc facing
    // the camera and shaded as the sphere it stands for.
    bool sphere = false;
    // Coarser versions, finest first; empty for a mesh drawn the same at every size.
    std::vector<MeshLod> lods;

    const Bounds& bounds() const { return bounds_; }
    // The version to draw at a height of `pixels` on screen: the coarsest whose limit it is
    // within, or this mesh.
    const Mesh& ForPixels(float pixels) const;
    // The coarsest version.
    const Mesh& Coarsest() const { return lods.empty() ? *this : *lods.back().mesh; }
    // The version a shadow map draws for a caster `pixels` tall on screen: the one for twice
    // that height (a shadow falls longer than its caster) but never finer than the coarsest
    // version but one, so a large caster costs the shadow pass no more than a middling one.
    const Mesh& ForShadow(float pixels) const;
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
