/*
 * Registers AnimationController with the shared component registry under the name
 * "AnimationController".
 */
#include "engine/anim/AnimModule.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/ComponentRegistry.h"

namespace rollworks {

void RegisterAnimComponents() {
    ComponentRegistry::Instance().Register<AnimationController>("AnimationController");
}

}  // namespace rollworks
