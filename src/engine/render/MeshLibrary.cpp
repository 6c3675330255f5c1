#include "engine/render/MeshLibrary.h"

#include "engine/render/PrimitiveMesh.h"

namespace rollworks {

MeshLibrary::Store& MeshLibrary::Meshes() {
    static Store store = [] {
        Store primitives;
        for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                                   PrimitiveType::Cube, PrimitiveType::Plane, PrimitiveType::Quad})
            Keep(primitives, PrimitiveMesh::LibraryName(type), PrimitiveMesh::Generate(type));
        return primitives;
    }();
    return store;
}

void MeshLibrary::Keep(Store& store, std::string name, Mesh mesh) {
    static std::uint64_t nextId = 1;
    mesh.name = name;
    mesh.id_ = nextId++;
    store.insert_or_assign(std::move(name), std::make_unique<Mesh>(std::move(mesh)));
}

const Mesh* MeshLibrary::Find(std::string_view name) {
    const Store& store = Meshes();
    const auto found = store.find(name);
    return found == store.end() ? nullptr : found->second.get();
}

std::string MeshLibrary::Add(std::string name, Mesh mesh) {
    if (std::string problem = mesh.Validate(); !problem.empty()) return "mesh '" + name + "': " + problem;
    mesh.RecalculateBounds();
    Keep(Meshes(), std::move(name), std::move(mesh));
    return {};
}

}  // namespace rollworks
