#include "engine/render/MeshHolder.h"

#include "engine/core/Reflect.h"
#include "engine/render/MeshLibrary.h"

namespace rollworks {

const Mesh* MeshHolder::GetMesh() const {
    return mesh.empty() ? nullptr : MeshLibrary::Find(mesh);
}

void MeshHolder::Reflect(Fields& f) {
    f("mesh", mesh);
}

}  // namespace rollworks
