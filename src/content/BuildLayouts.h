// The builds, each authored as one compact layout file under "<root>/builds", expanded into a
// template (named after the file's path inside that folder, without ".json") and its meshes.
#pragma once

#include <string>

#include "engine/core/TemplateLibrary.h"

namespace rollworks {

// Returns "" on success (also when there is no builds folder), otherwise one line naming the
// file and the field at fault.
std::string ExpandBuildLayouts(const std::string& buildsFolder, TemplateLibrary& templates);

}  // namespace rollworks
