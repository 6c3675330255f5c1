#include "game/economy/IncreaseInteractableButton.h"

#include <cmath>

#include "engine/core/Reflect.h"

namespace rollworks {

void IncreaseInteractableButton::SetButtonData(const StartAndIncrease& data) {
    minPrice = data.startingPrice;
    updatePricingValue = data.increasingValue;
    LoadButton();
}

void IncreaseInteractableButton::SetMaxedOut(bool v) {
    isMaxedOut = v;
    if (v)
        ShowMax();
    else
        ShowPrice();
    UpdateInteractablityManually(!v, v);
}

bool IncreaseInteractableButton::Purchasable() const {
    return !isMaxedOut && InteractableButton::Purchasable();
}

float IncreaseInteractableButton::SetCurrentPrice() {
    return currentPrice * updatePricingValue;
}

void IncreaseInteractableButton::Interact() {
    if (!Press()) return;
    ++currentCount;
    // The action may have maxed the button out (the last ball allowed).
    if (isMaxedOut) ShowMax();
}

void IncreaseInteractableButton::LoadButton() {
    currentPrice = static_cast<float>(minPrice);
    // One multiplication per purchase, as the prices were charged one after another. A factor
    // of 1, and a price that has run off to infinity or down to 0, change nothing any more,
    // so a huge count read from a damaged save cannot keep the loop busy.
    const bool changes = updatePricingValue != 1;
    for (int i = 0; changes && i < currentCount && std::isfinite(currentPrice) && currentPrice != 0; ++i)
        currentPrice *= updatePricingValue;
    // A button maxed out before its data arrived (the last ball allowed, on a relaunch) keeps
    // reading MAX.
    if (isMaxedOut)
        ShowMax();
    else
        ShowPrice();
    priceLoaded = true;
}

void IncreaseInteractableButton::Reflect(Fields& f) {
    InteractableButton::Reflect(f);
    f("updatePricingValue", updatePricingValue);
    f("currentCount", currentCount);
    f("isMaxedOut", isMaxedOut);
}

}  // namespace rollworks
