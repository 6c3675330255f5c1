// The meshes of the process by name: the generated primitives ("primitive:sphere", ...) are
// always there; content adds its own. Scene data names a node's mesh by these names.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace rollworks {

class MeshLibrary {
public:
    // The mesh of that name, or nullptr. Pointers stay valid until the name is replaced.
    static const Mesh* Find(std::string_view name);
    // Adds or replaces a mesh after checking it; returns the reason when it is malformed (and
    // then keeps nothing).
    static std::string Add(std::string name, Mesh mesh);
    static bool Has(std::string_view name) { return Find(name) != nullptr; }

private:
    using Store = std::map<std::string, std::unique_ptr<Mesh>, std::less<>>;
    static Store& Meshes();
    static void Keep(Store& store, std::string name, Mesh mesh);
    static std::uint64_t NextId();
};

}  // namespace rollworks
