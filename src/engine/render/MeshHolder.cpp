/*
 * Looks the mesh up by name and keeps the result, even a failed one, until the name or the
 * library's change count differs from the last look-up.
 */
#include "engine/render/MeshHolder.h"

#include "engine/core/Reflect.h"
#include "engine/render/MeshLibrary.h"

namespace rollworks {

const Mesh* MeshHolder::GetMesh() const {
    if (mesh.empty()) return nullptr;
    const std::uint64_t changes = MeshLibrary::Changes();
    if (changes != foundAt_ || mesh != foundName_) {
        found_ = MeshLibrary::Find(mesh);
        foundName_ = mesh;
        foundAt_ = changes;
    }
    return found_;
}

void MeshHolder::Reflect(Fields& f) {
    f("mesh", mesh);
}

}  // namespace rollworks
