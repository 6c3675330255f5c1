// Meshes on the GPU: one vertex array per mesh of the mesh library, keyed by its id, with the
// per-instance placement matrices read from a shared instance buffer. A mesh that leaves the
// library is released by id (the render thread hears of it with the next frame, see
// RenderThread).
#pragma once

#include "app/GlApi.h"

#include <cstdint>
#include <unordered_map>

namespace rollworks {

class Mesh;

class GlMeshCache {
public:
    struct Entry {
        GLuint vertexArray = 0, vertices = 0, indices = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The mesh's vertex array, uploaded on first use; bound to `instanceBuffer` for the
    // model matrices, which PointInstances moves to a batch's first matrix.
    const Entry& Get(const Mesh& mesh, GLuint instanceBuffer);
    // Deletes the mesh's vertex array and buffers, if it has any.
    void Release(std::uint64_t meshId);
    // Points the bound vertex array's model matrix attribute at matrix `first` of the buffer.
    static void PointInstances(GLuint instanceBuffer, std::size_t first);

private:
    std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace rollworks
