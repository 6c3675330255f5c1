// The builds, each authored as one compact layout file under "<root>/builds", expanded into a
// template (named after the file's path inside that folder, without ".json") and its meshes.
#pragma once

#include <string>

#include "engine/core/TemplateLibrary.h"

namespace rollworks {

class BuildGeometry;

// Every build with its meshes and collision surfaces, made now. Returns "" on success (also
// when there is no builds folder), otherwise one line naming the file and the field at fault.
std::string ExpandBuildLayouts(const std::string& buildsFolder, TemplateLibrary& templates);
// Every build's template, its meshes and surfaces left to `geometry` to make while the build
// is on show.
std::string ExpandBuildLayouts(const std::string& buildsFolder, TemplateLibrary& templates, BuildGeometry& geometry);

}  // namespace rollworks
