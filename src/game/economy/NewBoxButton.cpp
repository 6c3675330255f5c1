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
    if (button) button->SetInteractable(static_cast<float>(currentPrice) <= score);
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
}

}  // namespace rollworks
