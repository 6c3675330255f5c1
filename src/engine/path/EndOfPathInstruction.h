// What a time outside [0, 1) means: wrap around (time 1 is time 0), run back along the path,
// or stay at the nearer end.
#pragma once

#include "engine/core/Reflect.h"

namespace rollworks {

enum class EndOfPathInstruction { Loop, Reverse, Stop };

}  // namespace rollworks

ROLLWORKS_ENUM_NAMES(rollworks::EndOfPathInstruction, "Loop", "Reverse", "Stop");
