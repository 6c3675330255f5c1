// The knife clips' key-frame events: the arrival sound, the end of the cutting sound, and the
// move on once the cut is done.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rollworks {

class UnboxingStateManager;

class KnifeAnimationEventConatiner : public Behaviour {
public:
    static constexpr const char* BRINGKNIFE_SOUND_AND_VIBRATION_STRING = "BringKnife";
    static constexpr const char* KNIFECUTTING_SOUND_AND_VIBRATION_STRING = "KnifeCutting";

    Ref<UnboxingStateManager> unboxingStateManager;

    void KEYFRAME_PlayBringingKnifeSound();
    void KEYFRAME_StopCuttingSound();
    void KEYFRAME_CuttingKnifeFinished();

    void Reflect(Fields& f) override;
};

}  // namespace rollworks
