// The tap panel of the box's arrival: a tap brings the knife. On the first unboxing a hint
// appears after a short wait.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/flow/UnboxingStateManager.h"

namespace rollworks {

class PointerEventTrigger;
struct PointerEventData;

class TapToShowKnife : public Behaviour {
public:
    Ref<UnboxingStateManager> unboxingStateManager;
    Ref<PointerEventTrigger> showKnifePanel;  // active only during ShowBox
    Ref<Node> tutorialInfo;                   // the hint of the first unboxing
    float delayBeforShowingTutorialInfos = 0;
    bool isTutorialActive = false;  // the last tutorial flag heard

    // A tap on the panel.
    void SummonKnife(PointerEventData& data);

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    void OnStateChanged(UnboxingStateManager::UnboxingStates state);

    Connection stateChanged_;
    Connection tutorialActive_;
};

}  // namespace rollworks
