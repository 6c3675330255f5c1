/*
 * Computes a mesh's bounds, chooses its level of detail from its height on screen and checks its
 * index data.
 */
#include "engine/render/Mesh.h"

#include "engine/render/BoundsMath.h"

namespace rollworks {

void Mesh::RecalculateBounds() {
    bounds_ = BoundsMath::Empty();
    for (const MeshVertex& vertex : vertices) BoundsMath::Encapsulate(bounds_, vertex.position);
    // Without vertices the box becomes a point at the origin, not the empty box.
    if (BoundsMath::IsEmpty(bounds_)) bounds_ = {glm::vec3(0), glm::vec3(0)};
}

const Mesh& Mesh::ForPixels(float pixels) const {
    // Goes from the coarsest level to the finest. With limits 180, 100 and 44, a height of 60
    // fails 44 and takes the 100 level; 200 fits none and gives this mesh.
    for (auto lod = lods.rbegin(); lod != lods.rend(); ++lod)
        if (pixels <= lod->maxPixels && lod->mesh) return *lod->mesh;
    return *this;
}

const Mesh& Mesh::ForShadow(float pixels) const {
    if (lods.size() < 2) return Coarsest();
    const Mesh& longer = ForPixels(2 * pixels);
    // With those limits this is the 100 level: a caster of 70 asks for 140, gets the 180 level,
    // and is held to this one if that has more indices.
    const Mesh& finest = *lods[lods.size() - 2].mesh;
    return longer.indices.size() < finest.indices.size() ? longer : finest;
}

std::vector<SubMesh> Mesh::Ranges() const {
    if (!subMeshes.empty()) return subMeshes;
    return {SubMesh{0, static_cast<std::uint32_t>(indices.size())}};
}

std::string Mesh::Validate() const {
    if (indices.size() % 3 != 0) return "index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= vertices.size())
            return "index " + std::to_string(i) + " points at vertex " + std::to_string(indices[i]) + " of " +
                   std::to_string(vertices.size());
    for (std::size_t i = 0; i < subMeshes.size(); ++i) {
        const SubMesh& range = subMeshes[i];
        // The sum is made in 64 bits, so a large firstIndex cannot wrap round and pass.
        if (range.indexCount % 3 != 0 ||
            static_cast<std::uint64_t>(range.firstIndex) + range.indexCount > indices.size())
            return "sub-mesh " + std::to_string(i) + " lies outside the index list";
    }
    return {};
}

}  // namespace rollworks
