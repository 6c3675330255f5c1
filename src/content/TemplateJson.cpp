#include "content/TemplateJson.h"

#include <cmath>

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

void TemplateContext::Keep(const std::string& name, Mesh mesh) {
    mesh.name = name;
    // Made on a helper thread beside the running game: the spare room goes at once, not after
    // the whole build is made.
    mesh.vertices.shrink_to_fit();
    mesh.indices.shrink_to_fit();
    if (std::string why = mesh.Validate(); !why.empty() && error.empty())
        error = layout.file + ": mesh '" + name + "': " + why;
    meshes.push_back({name, std::move(mesh)});
}

std::string TemplateContext::SurfacePath(const std::string& nodePath) {
    // The root's own name is not part of a path found from it.
    const std::size_t slash = nodePath.find('/');
    return slash == std::string::npos ? "" : nodePath.substr(slash + 1);
}

}  // namespace rollworks
