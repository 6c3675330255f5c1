// The space a path is drawn in: full 3D, or flat in the xy or the xz plane of its owner.
#pragma once

#include "engine/core/Reflect.h"

namespace rollworks {

enum class PathSpace { xyz, xy, xz };

}  // namespace rollworks

ROLLWORKS_ENUM_NAMES(rollworks::PathSpace, "xyz", "xy", "xz");
