// The welcome back of a player who returns: once play begins, the time since the game was left
// and what the builds earned meanwhile (TimeAwayPay) are shown on a panel, and paid into the
// wallet when the player taps to collect. Shown at most once per run, and only for a record
// read from the file.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace rollworks {

class Button;
class Node;
class Text;

class WelcomeBack : public Behaviour {
public:
    // Authored.
    Ref<Node> panel;  // hidden until there is something to pay
    Ref<Text> awayText;
    Ref<Text> earningsText;
    Ref<Button> collectButton;

    float pendingAmount = 0;  // shown, not yet collected

    void Collect();

    void OnStart() override;
    void OnDestroy() override;
    void Reflect(Fields& f) override;

private:
    Connection collectConnection_;
};

}  // namespace rollworks
