// One named vibration cue of the vibration registry and the haptic it plays.
#pragma once

#include <string>

#include "engine/services/HapticType.h"

namespace rollworks {

class Fields;

struct Vibration {
    std::string name;
    HapticType type = HapticType::None;

    void Reflect(Fields& f);
};

}  // namespace rollworks
