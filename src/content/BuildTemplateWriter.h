// Turns a parsed layout into the text of its build template and registers the meshes it
// names. Every mesh is named "<template name>/<node path inside the build>".
#pragma once

#include <string>

#include "content/BuildLayout.h"

namespace rollworks {

// The template of one build. Returns "" and fills `text`, or one line naming the file and the
// field whose geometry could not be made.
std::string WriteBuildTemplate(const BuildLayout& layout, const std::string& templateName, std::string& text);

// The names the template's nodes carry, for the code and tests that look inside a build.
inline constexpr const char* kBuildRootName = "Build";
inline constexpr float kEndVolumeSize = 0.4f;
inline constexpr float kGateSize = 0.9f;
inline constexpr int kGainTextsPerGate = 3;

}  // namespace rollworks
