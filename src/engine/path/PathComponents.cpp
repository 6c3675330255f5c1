/*
 * Registers PathOwner under the name that scene files use for it.
 */
#include "engine/path/PathComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/path/PathOwner.h"

namespace rollworks {

void RegisterPathComponents() {
    ComponentRegistry::Instance().Register<PathOwner>("PathOwner");
}

}  // namespace rollworks
