// The pieces the build template is written from: JSON for vectors and components in the
// scene-file format, and the registry of the meshes a template names.
#pragma once

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/BuildLayout.h"
#include "content/TrackMeshes.h"
#include "engine/render/Mesh.h"

namespace rollworks {

using Json = nlohmann::json;

Json Vec(glm::vec3 v);
Json ComponentJson(const char* type, Json fields = Json::object());
// A MeshHolder and a MeshRenderer with one material.
Json MeshComponents(const std::string& mesh, const std::string& material);
Json TriggerBox(glm::vec3 size);

// A collision surface for the MeshCollider of the node at `nodePath` (from the template's root
// node, whose own name is left out), set once the template is loaded: thousands of vertices
// are cheaper handed over than written out and read back.
struct Surface {
    std::string nodePath;
    CollisionMesh mesh;
};

// What writing one template shares: its layout, its name, the surfaces to set and the first
// failure.
struct TemplateContext {
    const BuildLayout& layout;
    std::string templateName;
    std::vector<Surface> surfaces;
    std::string error;

    // Registers `mesh` as "<template name>/<node path>" and returns that name; remembers the
    // first failure.
    std::string AddMesh(const std::string& nodePath, Mesh mesh);
    // A MeshCollider whose surface is `mesh`, for the node at `nodePath` ("Build/Base/Floor").
    Json Collider(const std::string& nodePath, CollisionMesh mesh);
};

}  // namespace rollworks
