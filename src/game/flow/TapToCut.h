// The tap panel of the cut: each tap lets the knife cut for timerMax seconds, with its looping
// sound and a vibration; without taps the knife stands still and the sound pauses.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/flow/UnboxingStateManager.h"

namespace rollworks {

class PointerEventTrigger;
class UnboxingAnimationHandler;
struct PointerEventData;

class TapToCut : public Behaviour {
public:
    static constexpr const char* KNIFECUTTING_SOUND_AND_VIBRATION_STRING = "KnifeCutting";

    Ref<UnboxingStateManager> unboxingStateManager;
    Ref<UnboxingAnimationHandler> unboxingAnimationHandler;
    Ref<PointerEventTrigger> cutPanel;  // active only during OpenBox
    Ref<Node> cuttingInfo;              // the cutting hint
    float timerMax = 0.5f;              // seconds the knife cuts after a tap
    float timer = 0;                    // seconds since the last tap
    bool isCutting = false;             // the knife is moving
    bool startCutting = false;          // the state is OpenBox

    // A tap on the panel: the knife moves at speed 1 for the next timerMax seconds.
    void IncreaseSpeed(PointerEventData& data);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    void OnStateChanged(UnboxingStateManager::UnboxingStates state);

    Connection stateChanged_;
    Connection tutorialActive_;
};

}  // namespace rollworks
