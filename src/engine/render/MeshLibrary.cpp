/*
 * Owns the meshes by name, generates the primitives on first use and tells listeners when a mesh
 * goes. Add checks and prepares a mesh, then Keep stores it. Keep and Remove both report dropped
 * ids through Forget and advance the change count, which is what lets a holder trust a pointer it
 * has kept.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/render/PrimitiveMesh.h"

namespace rollworks {

MeshLibrary::Store& MeshLibrary::Meshes() {
    static Store store = [] {
        Store primitives;
        for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                                   PrimitiveType::Cube, PrimitiveType::Plane, PrimitiveType::Quad}) {
            Mesh mesh = PrimitiveMesh::Generate(type);
            // Round shapes seen small (a ball across the build) are drawn with fewer triangles.
            // The limits are on the box diagonal on screen (for a sphere 1.7 times its
            // diameter) and keep the silhouette within about a pixel of the round shape: 8
            // segments stray by 3.8% of the diameter, 12 by 1.7%, 16 by 1%.
            if (type == PrimitiveType::Sphere || type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder) {
                // Finest first, the order Mesh::ForPixels relies on: detail 1 is paired with 180,
                // detail 2 with 100.
                constexpr float kMaxPixels[] = {180.0f, 100.0f, 44.0f};
                for (int detail = 1; detail <= PrimitiveMesh::kCoarsestDetail; ++detail) {
                    auto lod = std::make_shared<Mesh>(PrimitiveMesh::Generate(type, detail));
                    // Levels need ids of their own, since Forget reports each one separately.
                    lod->id_ = NextId();
                    mesh.lods.push_back({kMaxPixels[detail - 1], std::move(lod)});
                }
            }
            // Works on the local store: calling Meshes() from here would re-enter the initialiser
            // of its own static.
            Keep(primitives, PrimitiveMesh::LibraryName(type), std::move(mesh));
        }
        return primitives;
    }();
    return store;
}

std::uint64_t MeshLibrary::NextId() {
    static std::uint64_t nextId = 1;
    return nextId++;
}

void MeshLibrary::Keep(Store& store, std::string name, Mesh mesh) {
    mesh.name = name;
    // A replacement gets a fresh id, so a copy cached under the old id is not taken for the new
    // mesh.
    mesh.id_ = NextId();
    ++changes_;
    auto kept = std::make_unique<Mesh>(std::move(mesh));
    if (const auto found = store.find(name); found != store.end()) {
        // Must come before the assignment, which destroys the old mesh whose ids are read here.
        Forget(*found->second);
        found->second = std::move(kept);
    } else {
        store.emplace(std::move(name), std::move(kept));
    }
}

std::map<int, MeshLibrary::RemovalListener>& MeshLibrary::Listeners() {
    static std::map<int, RemovalListener> listeners;
    return listeners;
}

void MeshLibrary::Forget(const Mesh& mesh) {
    // A listener must not remove itself while being called: erasing the entry being visited would
    // break this loop.
    for (const auto& [handle, listener] : Listeners()) {
        listener(mesh.id());
        for (const MeshLod& lod : mesh.lods)
            if (lod.mesh) listener(lod.mesh->id());
    }
}

bool MeshLibrary::Remove(std::string_view name) {
    Store& store = Meshes();
    const auto found = store.find(name);
    if (found == store.end()) return false;
    Forget(*found->second);
    store.erase(found);
    ++changes_;
    return true;
}

int MeshLibrary::AddRemovalListener(RemovalListener listener) {
    // Handles count up from 1 and are not reused after a removal, so an old handle cannot remove a
    // later listener.
    static int nextHandle = 1;
    Listeners().emplace(nextHandle, std::move(listener));
    return nextHandle++;
}

void MeshLibrary::RemoveRemovalListener(int handle) {
    Listeners().erase(handle);
}

const Mesh* MeshLibrary::Find(std::string_view name) {
    const Store& store = Meshes();
    const auto found = store.find(name);
    return found == store.end() ? nullptr : found->second.get();
}

std::string MeshLibrary::Add(std::string name, Mesh mesh) {
    // All checks come before Keep, so a refused mesh leaves the store and the change count as they
    // were.
    if (std::string problem = mesh.Validate(); !problem.empty()) return "mesh '" + name + "': " + problem;
    for (MeshLod& lod : mesh.lods) {
        if (!lod.mesh) return "mesh '" + name + "': a level of detail has no mesh";
        if (std::string problem = lod.mesh->Validate(); !problem.empty())
            return "mesh '" + name + "', level of detail: " + problem;
        // Levels are shared and const, so the bounds and id are set on a copy and the caller's
        // mesh stays untouched.
        auto copy = std::make_shared<Mesh>(*lod.mesh);
        copy->RecalculateBounds();
        copy->id_ = NextId();
        lod.mesh = std::move(copy);
    }
    mesh.RecalculateBounds();
    // Kept while its build is on show: without the spare room a mesh built by appending has left.
    mesh.vertices.shrink_to_fit();
    mesh.indices.shrink_to_fit();
    Keep(Meshes(), std::move(name), std::move(mesh));
    return {};
}

}  // namespace rollworks
