// The pieces the build template is written from: JSON for vectors and components in the
// scene-file format, and the registry of the meshes a template names.
#pragma once

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "content/BuildLayout.h"
#include "content/TrackMeshes.h"
#include "engine/render/Mesh.h"

namespace rollworks {

using Json = nlohmann::json;

Json Vec(glm::vec3 v);
Json ComponentJson(const char* type, Json fields = Json::object());
// A MeshHolder and a MeshRenderer with one material.
Json MeshComponents(const std::string& mesh, const std::string& material);
Json ColliderComponent(const CollisionMesh& mesh);
Json TriggerBox(glm::vec3 size);

// What writing one template shares: its layout, its name and the first failure.
struct TemplateContext {
    const BuildLayout& layout;
    std::string templateName;
    std::string error;

    // Registers `mesh` as "<template name>/<node path>" and returns that name; remembers the
    // first failure.
    std::string AddMesh(const std::string& nodePath, Mesh mesh);
};

}  // namespace rollworks
