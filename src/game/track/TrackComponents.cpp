#include "game/track/TrackComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/track/Build.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"

namespace rollworks {

void RegisterTrackComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<LevelSetManager>("LevelSetManager");
    registry.Register<Set>("Set");
    registry.Register<Build>("Build");
}

}  // namespace rollworks
