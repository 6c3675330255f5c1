// Turns a parsed layout into the text of its build template and registers the meshes it
// names. Every mesh is named "<template name>/<node path inside the build>".
#pragma once

#include <string>
#include <vector>

#include "content/BuildLayout.h"
#include "content/TemplateJson.h"

namespace rollworks {

class Node;

// One build's template: its text, the meshes its MeshHolders name and the collision surfaces
// its MeshColliders get once it is loaded (ApplySurfaces), with the paths of those colliders.
struct BuildTemplate {
    std::string text;
    std::vector<NamedMesh> meshes;
    std::vector<Surface> surfaces;
    std::vector<std::string> meshNames;
    std::vector<std::string> colliderPaths;
};

// The template of one build, with its meshes and surfaces when `geometry` is set (otherwise
// they are only named). Returns "" and fills `made`, or one line naming the file and the field
// whose geometry could not be made.
std::string WriteBuildTemplate(const BuildLayout& layout, const std::string& templateName, BuildTemplate& made,
                               bool geometry = true);

// Gives the MeshColliders under `root` (a loaded template or a copy of it) their surfaces;
// returns the first node path that has none, or "".
std::string ApplySurfaces(Node& root, std::vector<Surface> surfaces);
// Takes the surfaces of those MeshColliders away again.
void ClearSurfaces(Node& root, const std::vector<std::string>& colliderPaths);

// The names the template's nodes carry, for the code and tests that look inside a build.
inline constexpr const char* kBuildRootName = "Build";
inline constexpr float kEndVolumeSize = 0.4f;
inline constexpr float kGateSize = 0.9f;
inline constexpr int kGainTextsPerGate = 3;

}  // namespace rollworks
