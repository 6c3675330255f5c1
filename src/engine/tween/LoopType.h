// How a looping value animation starts its next round: from the start again, or back the way
// it came.
#pragma once

#include "engine/core/Reflect.h"

namespace rollworks {

enum class LoopType { Restart, Yoyo };

}  // namespace rollworks

ROLLWORKS_ENUM_NAMES(rollworks::LoopType, "Restart", "Yoyo");
