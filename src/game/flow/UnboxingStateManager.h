// The staged unboxing of a new set: buy the box, see it drop in, bring the knife, cut it open,
// watch the pieces drop, then tap to play. It owns the ordered states and tells the other
// unboxing behaviours of every change; they ask it to move on.
#pragma once

#include <variant>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Signal.h"

namespace rollworks {

class Button;

class UnboxingStateManager : public Behaviour {
public:
    enum class UnboxingStates { BuyBox = 0, ShowBox = 1, ShowKnife = 2, OpenBox = 3, DropSetPieces = 4, RemoveBox = 5 };
    static constexpr UnboxingStates LAST_STATE = UnboxingStates::RemoveBox;

    Ref<Button> buyBoxButton;
    // Every state change also reports the saved unboxing-tutorial flag.
    bool showInboxingTutorial = false;
    UnboxingStates currentUnboxingState = UnboxingStates::BuyBox;
    Ref<Button> tapToPlayButton;  // shown 1 s into the last state; ends the phase

    Event<UnboxingStates> onUnboxingStateChanged;
    Event<bool> onUnboxingTutorialActive;
    Event<std::monostate> onUnboxingPhaseFinished;

    // The next state, `delay` seconds of scaled time from now (a later frame for 0). The state
    // is read when the delay ends, so every call advances by exactly one; none goes past the
    // last state.
    void MoveOn(float delay);
    bool IsLastState() const { return currentUnboxingState == LAST_STATE; }
    void SetUnboxingState(UnboxingStates state);

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void Reflect(Fields& f) override;
};

}  // namespace rollworks

ROLLWORKS_ENUM_NAMES(rollworks::UnboxingStateManager::UnboxingStates, "BuyBox", "ShowBox", "ShowKnife", "OpenBox",
                     "DropSetPieces", "RemoveBox");
