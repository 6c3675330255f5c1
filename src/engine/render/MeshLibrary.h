// The meshes of the process by name: the generated primitives ("primitive:sphere", ...) are
// always there; content adds its own. Scene data names a node's mesh by these names.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace rollworks {

class MeshLibrary {
public:
    // Told the id of every mesh (and level of detail) that goes, so copies kept elsewhere (on
    // the GPU) can go too.
    using RemovalListener = std::function<void(std::uint64_t id)>;

    // The mesh of that name, or nullptr. Pointers stay valid until the name is replaced or
    // removed; code that keeps one across frames looks the name up again instead.
    static const Mesh* Find(std::string_view name);
    // Adds or replaces a mesh after checking it; returns the reason when it is malformed (and
    // then keeps nothing). Only from the thread that draws and runs the game.
    static std::string Add(std::string name, Mesh mesh);
    static bool Has(std::string_view name) { return Find(name) != nullptr; }
    // Forgets the mesh of that name; false when there is none.
    static bool Remove(std::string_view name);
    // Counts every mesh added, replaced or removed: a pointer found while the count stays the
    // same is still valid, so a holder may keep it instead of looking the name up every frame.
    static std::uint64_t Changes() { return changes_; }

    // Returns a handle for RemoveRemovalListener.
    static int AddRemovalListener(RemovalListener listener);
    static void RemoveRemovalListener(int handle);

private:
    using Store = std::map<std::string, std::unique_ptr<Mesh>, std::less<>>;
    static Store& Meshes();
    static void Keep(Store& store, std::string name, Mesh mesh);
    static void Forget(const Mesh& mesh);
    static std::map<int, RemovalListener>& Listeners();
    static std::uint64_t NextId();
    static inline std::uint64_t changes_ = 0;
};

}  // namespace rollworks
