#include "game/economy/RangedInteractableButton.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "game/core/KorvaneUtils.h"

namespace rollworks {

void RangedInteractableButton::SetButtonData(const MinWithMax& data) {
    pendingData_ = data;
    // Until its price is known the button sells nothing (nor lets a guide pulse it).
    if (!priceLoaded) SetControlInteractable(false);
    if (!node().activeInHierarchy()) {
        loadWhenShown_ = true;
        return;
    }
    KorvaneUtils::Delay(*this, 0.1f, [this] { ApplyPendingData(); });
}

void RangedInteractableButton::ApplyPendingData() {
    if (!pendingData_) return;
    maxPrice = pendingData_->max;
    minPrice = pendingData_->min;
    pendingData_.reset();
    LoadButton();
}

void RangedInteractableButton::SetCurrentCount(int count, int newMaxCount) {
    maxCount = newMaxCount;
    currentCount = std::max(count, 0);
}

float RangedInteractableButton::PriceForCount(int count) const {
    // With no purchase available (maxCount 0) the button is maxed out from the start; the
    // share then counts as complete instead of dividing by zero.
    const float share =
        maxCount > 0 ? std::clamp(static_cast<float>(count) / static_cast<float>(maxCount), 0.0f, 1.0f) : 1.0f;
    // From 100 to 200 with maxCount 4, count 1 gives 125 and the last purchase, at count 3, costs
    // 175.
    const float min = static_cast<float>(minPrice);
    return min + (static_cast<float>(maxPrice) - min) * share;
}

float RangedInteractableButton::SetCurrentPrice() {
    // The purchase is counted here, after Press has run the action, so action listeners still see
    // the old count.
    ++currentCount;
    return PriceForCount(currentCount);
}

void RangedInteractableButton::UpdateInteractablity(float score) {
    if (isMaxedOut || (pendingData_ && !priceLoaded)) return;
    InteractableButton::UpdateInteractablity(score);
}

bool RangedInteractableButton::Purchasable() const {
    return !isMaxedOut && InteractableButton::Purchasable();
}

void RangedInteractableButton::Interact() {
    if (!Press()) return;
    if (currentCount < maxCount) return;
    // Has to follow Press, which ends by showing a price that would overwrite "MAX".
    MaxOut();
    onIsMaxedOut.Invoke(true);
}

void RangedInteractableButton::LoadButton() {
    currentPrice = PriceForCount(currentCount);
    ShowPrice();
    priceLoaded = true;
    if (currentCount >= maxCount)
        MaxOut();
    else
        isMaxedOut = false;
    // Runs after isMaxedOut is settled, because UpdateInteractablity depends on it.
    if (float score = 0; WalletScore(score)) UpdateInteractablity(score);
    onIsMaxedOut.Invoke(isMaxedOut);
}

void RangedInteractableButton::MaxOut() {
    SetControlInteractable(false);
    ShowMax();
    isMaxedOut = true;
}

void RangedInteractableButton::OnEnable() {
    InteractableButton::OnEnable();
    // A button hidden when its data came (the unlock button waits hidden until a build is
    // complete), or before it could use it, runs no timed step: it loads its price as it is
    // shown, when the counts its owner set are in place.
    if (!loadWhenShown_) return;
    loadWhenShown_ = false;
    ApplyPendingData();
}

void RangedInteractableButton::OnDisable() {
    if (pendingData_) loadWhenShown_ = true;
    onIsMaxedOut.RemoveAllListeners();
}

void RangedInteractableButton::Reflect(Fields& f) {
    InteractableButton::Reflect(f);
    f("maxPrice", maxPrice);
    f("maxCount", maxCount);
    f("currentCount", currentCount);
    f("isMaxedOut", isMaxedOut);
    f("onIsMaxedOut", onIsMaxedOut);
}

}  // namespace rollworks
