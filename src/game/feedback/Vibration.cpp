/*
 * Registers a cue's name and haptic type under fixed names.
 */
#include "game/feedback/Vibration.h"

#include "engine/core/Reflect.h"

namespace rollworks {

void Vibration::Reflect(Fields& f) {
    f("name", name);
    f("type", type);
}

}  // namespace rollworks
