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

// A mesh made for a template, under the name its MeshHolder gives.
struct NamedMesh {
    std::string name;
    Mesh mesh;
};

// What writing one template shares: its layout, its name, whether its geometry is made, the
// meshes and surfaces made, and the first failure.
struct TemplateContext {
    const BuildLayout& layout;
    std::string templateName;
    // Without it only the names are written: a build's geometry can be made later, when it is
    // about to be on show, from the same layout.
    bool geometry = true;
    std::vector<NamedMesh> meshes{};
    // The name of every mesh written, with or without the mesh.
    std::vector<std::string> meshNames{};
    std::vector<Surface> surfaces{};
    // The paths (from the root) of every MeshCollider written, with or without their surfaces.
    std::vector<std::string> colliderPaths{};
    std::string error{};

    // Names a mesh "<template name>/<node path>", makes it with `make` when geometry is made and
    // returns the name; remembers the first failure.
    template <class MakeMesh>
    std::string AddMesh(const std::string& nodePath, MakeMesh&& make) {
        const std::string name = templateName + "/" + nodePath;
        meshNames.push_back(name);
        if (geometry) Keep(name, make());
        return name;
    }
    // A MeshCollider for the node at `nodePath` ("Build/Base/Floor"), whose surface `make`
    // gives when geometry is made.
    template <class MakeSurface>
    Json Collider(const std::string& nodePath, MakeSurface&& make) {
        const std::string path = SurfacePath(nodePath);
        if (geometry) surfaces.push_back({path, make()});
        colliderPaths.push_back(path);
        return ComponentJson("MeshCollider");
    }

private:
    void Keep(const std::string& name, Mesh mesh);
    static std::string SurfacePath(const std::string& nodePath);
};

}  // namespace rollworks
