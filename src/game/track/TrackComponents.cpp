/*
 * Fills the shared component registry with the track's types, each under a fixed string.
 */
#include "game/track/TrackComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/track/BaseCollider.h"
#include "game/track/Build.h"
#include "game/track/BuildPiece.h"
#include "game/track/EndPathCollider.h"
#include "game/track/GainCollider.h"
#include "game/track/LevelSetManager.h"
#include "game/track/LockToSpace.h"
#include "game/track/Set.h"
#include "game/track/SetLook.h"
#include "game/track/SpecialEffect.h"

namespace rollworks {

// Has to run before a scene that uses these components is loaded. The strings are part of the
// scene data: a class can be renamed freely, but changing its string would leave existing scenes
// naming a component the registry does not know.
void RegisterTrackComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<LevelSetManager>("LevelSetManager");
    registry.Register<Set>("Set");
    registry.Register<SetLook>("SetLook");
    registry.Register<Build>("Build");
    registry.Register<BuildPiece>("BuildPiece");
    registry.Register<GainCollider>("GainCollider");
    registry.Register<EndPathCollider>("EndPathCollider");
    registry.Register<BaseCollider>("BaseCollider");
    registry.Register<LockToSpace>("LockToSpace");
    registry.Register<SpecialEffect>("SpecialEffect");
}

}  // namespace rollworks
