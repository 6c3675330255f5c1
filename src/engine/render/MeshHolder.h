// Holds the mesh of a node, by its mesh library name ("primitive:sphere", or content's own).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace rollworks {

class MeshHolder : public Component {
public:
    std::string mesh;

    // The mesh, or nullptr when the name is empty or unknown.
    const Mesh* GetMesh() const;

    void Reflect(Fields& f) override;
};

}  // namespace rollworks
