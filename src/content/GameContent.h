// Everything the game's scene files rely on that is not itself a scene file: every material
// file and the templates and meshes expanded from the build layouts. Loaded once per process,
// before the first scene.
#pragma once

#include <string>

#include "engine/core/TemplateLibrary.h"

namespace rollworks {

class BuildGeometry;

// Loads "<root>/materials.json", every "<root>/materials/*.json" (in name order), reads every
// balance file and animation clip once to check them, and expands every build layout of
// "<root>/builds" into `templates`. Returns "" on success, otherwise one
// line that names the file and the field at fault.
std::string LoadGameContent(const std::string& root, TemplateLibrary& templates);
// The same with each build's meshes and collision surfaces left to `geometry`, which makes them
// while the build is on show: what the game runs with.
std::string LoadGameContent(const std::string& root, TemplateLibrary& templates, BuildGeometry& geometry);

}  // namespace rollworks
