#include "content/TemplateJson.h"

#include <cmath>

#include "engine/render/MeshLibrary.h"

namespace rollworks {

Json Vec(glm::vec3 v) {
    auto round = [](float x) { return std::round(static_cast<double>(x) * 10000.0) / 10000.0; };
    return Json::array({round(v.x), round(v.y), round(v.z)});
}

Json ComponentJson(const char* type, Json fields) {
    return {{"type", type}, {"fields", std::move(fields)}};
}

Json MeshComponents(const std::string& mesh, const std::string& material) {
    return Json::array({ComponentJson("MeshHolder", {{"mesh", mesh}}),
                        ComponentJson("MeshRenderer", {{"materials", Json::array({material})}})});
}

Json TriggerBox(glm::vec3 size) {
    return ComponentJson("BoxCollider", {{"isTrigger", true}, {"size", Vec(size)}});
}

std::string TemplateContext::AddMesh(const std::string& nodePath, Mesh mesh) {
    const std::string name = templateName + "/" + nodePath;
    mesh.name = name;
    const std::string why = MeshLibrary::Add(name, std::move(mesh));
    if (!why.empty() && error.empty()) error = layout.file + ": mesh '" + name + "': " + why;
    return name;
}

Json TemplateContext::Collider(const std::string& nodePath, CollisionMesh mesh) {
    // The root's own name is not part of a path found from it.
    const std::size_t slash = nodePath.find('/');
    surfaces.push_back({slash == std::string::npos ? "" : nodePath.substr(slash + 1), std::move(mesh)});
    return ComponentJson("MeshCollider");
}

}  // namespace rollworks
