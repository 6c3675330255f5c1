/*
 * Uploads a mesh to static GPU buffers the first time it is asked for and hands back the same
 * vertex array from then on. The array holds two kinds of attributes: per-vertex ones read from
 * the mesh's own buffer, and four matrix columns read from the caller's instance buffer. A caller
 * binds the array that Get returns, then calls PointInstances before each draw to choose where the
 * batch's matrices begin.
 */
#include "app/GlMeshCache.h"

#include <cstddef>
#include <glm/mat4x4.hpp>

#include "app/GlShaders.h"
#include "engine/render/Mesh.h"

namespace rollworks {
namespace {

void Delete(GlMeshCache::Entry& entry) {
    glDeleteVertexArrays(1, &entry.vertexArray);
    glDeleteBuffers(1, &entry.vertices);
    glDeleteBuffers(1, &entry.indices);
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [id, entry] : entries_) Delete(entry);
}

void GlMeshCache::Release(std::uint64_t meshId) {
    const auto found = entries_.find(meshId);
    if (found == entries_.end()) return;
    Delete(found->second);
    entries_.erase(found);
}

// Changes whichever vertex array is bound, so the caller binds that first.
void GlMeshCache::PointInstances(GLuint instanceBuffer, std::size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (unsigned column = 0; column < 4; ++column) {
        // A matrix attribute takes four locations, one per column of 16 bytes. Matrix 3, column 2
        // lies at 3 * 64 + 2 * 16 = 224.
        const std::size_t offset = first * sizeof(glm::mat4) + column * sizeof(glm::vec4);
        glVertexAttribPointer(shaders::kModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<const void*>(offset));
    }
}

const GlMeshCache::Entry& GlMeshCache::Get(const Mesh& mesh, GLuint instanceBuffer) {
    // A hit uploads nothing: data changed under the same id shows up only after Release.
    if (const auto found = entries_.find(mesh.id()); found != entries_.end()) return found->second;
    Entry entry;
    glGenVertexArrays(1, &entry.vertexArray);
    glGenBuffers(1, &entry.vertices);
    glGenBuffers(1, &entry.indices);
    glBindVertexArray(entry.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    const auto attribute = [](unsigned location, int count, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(shaders::kPosition, 3, offsetof(MeshVertex, position));
    attribute(shaders::kNormal, 3, offsetof(MeshVertex, normal));
    attribute(shaders::kUv, 2, offsetof(MeshVertex, uv));
    attribute(shaders::kColor, 4, offsetof(MeshVertex, color));
    for (unsigned column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(shaders::kModel + column);
        // Divisor 1 steps the matrix once per instance instead of once per vertex.
        glVertexAttribDivisor(shaders::kModel + column, 1);
    }
    PointInstances(instanceBuffer, 0);
    // The vertex array records this binding, so it must happen before the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return entries_.emplace(mesh.id(), entry).first->second;
}

}  // namespace rollworks
