/*
 * Ties the flow's behaviours to the text names under which scene and template files ask for them,
 * and hands the save manager the function that reads its limits from a scene. One call does both,
 * and it has to come before a scene that uses these names is loaded. The limits function is only
 * stored here, not run: it needs a scene, which does not exist for it yet.
 */
#include "game/flow/FlowComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/flow/AlignSetPieces.h"
#include "game/flow/BoxAnimationEventContainer.h"
#include "game/flow/BoxTextureChanger.h"
#include "game/flow/GameFlowManager.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/GridCreator.h"
#include "game/flow/KnifeAnimationEventConatiner.h"
#include "game/flow/SaveContentLimits.h"
#include "game/flow/SetCelebration.h"
#include "game/flow/SetPiece.h"
#include "game/flow/SpawnSetPieces.h"
#include "game/flow/TapToCut.h"
#include "game/flow/TapToShowKnife.h"
#include "game/flow/UnboxingAnimationHandler.h"
#include "game/flow/UnboxingCamsHandler.h"
#include "game/flow/UnboxingStateManager.h"

namespace rollworks {

void RegisterFlowComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // Each string is a key shared with the authored files, so renaming a class leaves them
    // working, while changing its string would need the same change in them.
    registry.Register<GameFlowManager>("GameFlowManager");
    registry.Register<GameStateManager>("GameStateManager");
    registry.Register<SetCelebration>("SetCelebration");
    registry.Register<UnboxingStateManager>("UnboxingStateManager");
    registry.Register<UnboxingAnimationHandler>("UnboxingAnimationHandler");
    registry.Register<TapToShowKnife>("TapToShowKnife");
    registry.Register<TapToCut>("TapToCut");
    registry.Register<BoxAnimationEventContainer>("BoxAnimationEventContainer");
    // The spelling is part of the key and has to stay letter for letter.
    registry.Register<KnifeAnimationEventConatiner>("KnifeAnimationEventConatiner");
    registry.Register<UnboxingCamsHandler>("UnboxingCamsHandler");
    registry.Register<BoxTextureChanger>("BoxTextureChanger");
    registry.Register<GridCreator>("GridCreator");
    registry.Register<SpawnSetPieces>("SpawnSetPieces");
    registry.Register<SetPiece>("SetPiece");
    registry.Register<AlignSetPieces>("AlignSetPieces");
    // The flow knows the whole scene; the save manager, below it, is told what the content allows, unless a bench
    // has put its own limits in first.
    if (!SaveAndLoadManager::contentLimits) SaveAndLoadManager::contentLimits = &SaveContentLimits;
}

}  // namespace rollworks
