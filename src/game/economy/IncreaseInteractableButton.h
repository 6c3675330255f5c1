// A purchase whose price is multiplied by a factor after every purchase (add a ball, merge):
// the price of purchase k + 1 is the starting price times the factor k times.
#pragma once

#include "game/economy/InteractableButton.h"
#include "game/economy/StartAndIncrease.h"

namespace rollworks {

class IncreaseInteractableButton : public InteractableButton {
public:
    float updatePricingValue = 1;  // the factor applied after each purchase
    int currentCount = 0;          // purchases counted so far
    bool isMaxedOut = false;

    void SetButtonData(const StartAndIncrease& data);
    void SetCurrentCount(int count) { currentCount = count; }
    int GetCurrentCount() const { return currentCount; }
    // Maxed out: shows "MAX", locked and not interactable; otherwise back to money mode.
    void SetMaxedOut(bool v);

    // A maxed-out button buys nothing: it stays locked whatever the money, also when an owner
    // hands it back to the money (the guide releasing the buttons it locked beside a pulse).
    bool Purchasable() const override;
    float SetCurrentPrice() override;
    void Interact() override;
    void LoadButton() override;
    void Reflect(Fields& f) override;
};

}  // namespace rollworks
