/*
 * Shows a price, locks a control against the current money and turns its clicks into a price event
 * followed by an action. A new price leaves the lock and colours as they were until the next
 * SetButtonInteractability call.
 */
#include "game/economy/NewBoxButton.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/KorvaneUtils.h"

namespace rollworks {

void NewBoxButton::SetCurrentPrice(int v) {
    currentPrice = v;
    if (priceText) priceText->text = "$" + KorvaneUtils::ConvertToKMValues(static_cast<float>(currentPrice), "F0");
}

void NewBoxButton::SetButtonInteractability(float score) {
    // Runs on every change of the money; only a real change touches the control (and its tint).
    const bool v = static_cast<float>(currentPrice) <= score;
    if (!button) return;
    if (button->IsInteractable() != v) button->SetInteractable(v);
    // Painted even when the flag stayed the same, as the first call may find it already right but
    // the colours not yet set.
    look.Paint(button->Target(), priceText.get(), !v, !v);
}

void NewBoxButton::OnCreate() {
    if (button) button->onClick.AddListener([this] { Press(); });
}

void NewBoxButton::Press() {
    onButtonGetPressed.Raise(this, static_cast<float>(currentPrice));
    onInteract.Invoke();
}

void NewBoxButton::Reflect(Fields& f) {
    f("priceText", priceText);
    f("button", button);
    f("currentPrice", currentPrice);
    f("onInteract", onInteract);
    f("lockedFaceColor", look.lockedFaceColor);
    f("unaffordablePriceColor", look.unaffordablePriceColor);
}

}  // namespace rollworks
