// Plays the box and knife animations of each unboxing state and gives the knife its time to
// arrive before the cutting state.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/flow/UnboxingStateManager.h"

namespace rollworks {

class AnimationController;

class UnboxingAnimationHandler : public Behaviour {
public:
    static constexpr const char* BOX_IN_ANIMATION = "box_in";
    static constexpr const char* KNIFE_IN_ANIMATION = "cuter_in";
    static constexpr const char* KNIFE_CUT_ANIMATION = "cuter_cut";
    static constexpr const char* BOX_OPEN_ANIMATION = "box_open";
    static constexpr const char* KNIFE_OUT_ANIMATION = "cuter_out";
    static constexpr const char* BOX_OUT_ANIMATION = "box_out";

    Ref<UnboxingStateManager> unboxingStateManager;
    Ref<AnimationController> boxAnimator;
    Ref<AnimationController> knifeAnimator;
    float delayBeforKnifeStartCutting = 0;  // seconds from the knife's arrival to the cutting state
    Ref<Node> knifeVisual;

    void SetKnifeCutSpeed(int v);

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    void OnStateChanged(UnboxingStateManager::UnboxingStates state);
    void PlayBox(const char* state);
    void PlayKnife(const char* state);

    Connection stateChanged_;
};

}  // namespace rollworks
