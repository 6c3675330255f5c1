// Reads one build layout file (format: docs/build-format.md).
#pragma once

#include <string>

#include "content/BuildLayout.h"

namespace rollworks {

// Height of the drop-in point above each path's first authored point: balls placed at the
// path's start fall from there into the top of the track, away from the lift's end.
inline constexpr float kDropInHeight = 1.5f;

// Fills `layout` from the JSON text of `file`. Returns "" on success, otherwise one line that
// names the file and the field at fault.
std::string ParseBuildLayout(const std::string& file, const std::string& text, BuildLayout& layout);

}  // namespace rollworks
