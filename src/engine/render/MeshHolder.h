// Holds the mesh of a node, by its mesh library name ("primitive:sphere", or content's own).
#pragma once

#include <cstdint>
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

private:
    // The last look-up, kept while the name and the library stay the same: every drawn node
    // asks for its mesh every frame.
    mutable const Mesh* found_ = nullptr;
    mutable std::string foundName_;
    mutable std::uint64_t foundAt_ = 0;
};

}  // namespace rollworks
