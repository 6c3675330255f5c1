// The physics module's components, registered by name for scene files.
#pragma once

namespace rollworks {

void RegisterPhysicsComponents();

}  // namespace rollworks
