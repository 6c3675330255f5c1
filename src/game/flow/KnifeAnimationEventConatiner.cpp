/*
 * Turns the knife's events into sound calls and a state change, with the handlers published by
 * name in Reflect. The handlers are independent: stopping the sound does not move the state on,
 * and finishing the cut does not stop the sound.
 */
#include "game/flow/KnifeAnimationEventConatiner.h"

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "game/feedback/AudioManager.h"
#include "game/flow/UnboxingStateManager.h"

namespace rollworks {

void KnifeAnimationEventConatiner::KEYFRAME_PlayBringingKnifeSound() {
    if (AudioManager::Instance)
        AudioManager::Instance->Play(BRINGKNIFE_SOUND_AND_VIBRATION_STRING, node().worldPosition(), true);
}

void KnifeAnimationEventConatiner::KEYFRAME_StopCuttingSound() {
    // The key equals the one TapToCut plays and pauses, so this ends the sound started by the
    // taps; the two constants must stay equal.
    if (AudioManager::Instance) AudioManager::Instance->Stop(KNIFECUTTING_SOUND_AND_VIBRATION_STRING, false);
}

void KnifeAnimationEventConatiner::KEYFRAME_CuttingKnifeFinished() {
    // A delay of 0 adds no wait between the finished cut and the request.
    if (unboxingStateManager) unboxingStateManager->MoveOn(0);
}

void KnifeAnimationEventConatiner::Reflect(Fields& f) {
    f("unboxingStateManager", unboxingStateManager);
    f.Method("KEYFRAME_PlayBringingKnifeSound", &KnifeAnimationEventConatiner::KEYFRAME_PlayBringingKnifeSound);
    f.Method("KEYFRAME_StopCuttingSound", &KnifeAnimationEventConatiner::KEYFRAME_StopCuttingSound);
    f.Method("KEYFRAME_CuttingKnifeFinished", &KnifeAnimationEventConatiner::KEYFRAME_CuttingKnifeFinished);
}

}  // namespace rollworks
