// Meshes on the GPU: one vertex array per mesh of the mesh library, keyed by its id, with the
// per-instance placement matrices read from a shared instance buffer. A mesh that leaves the
// library takes its vertex array with it (freed before the next mesh is looked up).
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace rollworks {

class Mesh;

class GlMeshCache {
public:
    struct Entry {
        GLuint vertexArray = 0, vertices = 0, indices = 0;
    };

    GlMeshCache();
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The mesh's vertex array, uploaded on first use; bound to `instanceBuffer` for the
    // model matrices, which PointInstances moves to a batch's first matrix.
    const Entry& Get(const Mesh& mesh, GLuint instanceBuffer);
    // Points the bound vertex array's model matrix attribute at matrix `first` of the buffer.
    static void PointInstances(GLuint instanceBuffer, std::size_t first);

private:
    // Frees the vertex arrays of the meshes gone from the library since the last call.
    void FreeRemoved();

    std::unordered_map<std::uint64_t, Entry> entries_;
    // Heard from the mesh library, which may drop meshes while no context is current.
    std::vector<std::uint64_t> removed_;
    int listener_ = 0;
};

}  // namespace rollworks
