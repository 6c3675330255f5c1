// The kinds of haptic feedback a vibration cue can ask for.
#pragma once

#include "engine/core/Reflect.h"

namespace rollworks {

enum class HapticType {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None
};

}  // namespace rollworks

ROLLWORKS_ENUM_NAMES(rollworks::HapticType, "Selection", "Success", "Warning", "Failure", "LightImpact", "MediumImpact",
                     "HeavyImpact", "RigidImpact", "SoftImpact", "None");
