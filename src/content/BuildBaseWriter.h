// The base of a build: the tilted floor, the lift's track, the volumes that end falls and put
// balls back on a path, and the props standing on the floor.
#pragma once

#include <string>

#include "content/BuildLayout.h"
#include "content/TemplateJson.h"
#include "content/TrackMeshes.h"

namespace rollworks {

// As wide as the footprint, its far edge raised so that balls roll on to the gutter.
inline constexpr FloorShape kBaseFloor{12, 2.5f};

// The node "Base" of the build whose root node path is `root`; `lift` is the lift's stretch.
Json BaseNode(TemplateContext& context, const Stretch& lift, const std::string& root);
// The node "Props".
Json PropsNode(const BuildLayout& layout);

}  // namespace rollworks
