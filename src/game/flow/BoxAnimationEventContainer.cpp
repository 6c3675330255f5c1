/*
 * Plays the drop sound at the node's position on one event and, on the other, spawns the pieces
 * and asks the state manager to move on. Reflect publishes both handlers by name. Each reference
 * is tested separately, so a missing one drops only its own effect.
 */
#include "game/flow/BoxAnimationEventContainer.h"

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "game/feedback/AudioManager.h"
#include "game/flow/SpawnSetPieces.h"
#include "game/flow/UnboxingStateManager.h"

namespace rollworks {

void BoxAnimationEventContainer::KEYFRAME_PlayDropBoxSound() {
    if (AudioManager::Instance) AudioManager::Instance->Play(DROPBOX_SOUND, node().worldPosition(), true);
}

void BoxAnimationEventContainer::KEYFRAME_OpenBoxFinished() {
    // Spawning comes first, so the pieces exist before the next state is requested.
    if (spawnSetPieces) spawnSetPieces->SpawnPieces();
    if (unboxingStateManager) unboxingStateManager->MoveOn(moveOnDelay);
}

void BoxAnimationEventContainer::Reflect(Fields& f) {
    f("unboxingStateManager", unboxingStateManager);
    f("spawnSetPieces", spawnSetPieces);
    f("moveOnDelay", moveOnDelay);
    f.Method("KEYFRAME_PlayDropBoxSound", &BoxAnimationEventContainer::KEYFRAME_PlayDropBoxSound);
    f.Method("KEYFRAME_OpenBoxFinished", &BoxAnimationEventContainer::KEYFRAME_OpenBoxFinished);
}

}  // namespace rollworks
