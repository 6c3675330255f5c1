// The box clips' key-frame events: the drop sound, and once the box has opened, the set pieces
// and the move to the last state.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rollworks {

class SpawnSetPieces;
class UnboxingStateManager;

class BoxAnimationEventContainer : public Behaviour {
public:
    static constexpr const char* DROPBOX_SOUND = "DropBox";

    Ref<UnboxingStateManager> unboxingStateManager;
    Ref<SpawnSetPieces> spawnSetPieces;
    float moveOnDelay = 0;  // seconds from the opened box to the last state

    void KEYFRAME_PlayDropBoxSound();
    void KEYFRAME_OpenBoxFinished();

    void Reflect(Fields& f) override;
};

}  // namespace rollworks
