#include "game/economy/InteractableButton.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/KorvaneUtils.h"
#include "game/core/ScoreManager.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/VibrationsManager.h"

namespace rollworks {

void InteractableButton::UpdateInteractablity(float score) {
    if (updateInteractabilityManually) return;
    SetControlInteractable(Purchasable() && currentPrice <= score);
}

void InteractableButton::Interact() {
    Press();
}

bool InteractableButton::Press() {
    // A locked control sends no clicks, but a press may still arrive (a tap within the frame
    // the purchase stopped being possible, a click from code): it must not be paid for nothing.
    if (!Purchasable()) return false;
    ButtonPress press{currentPrice};
    onButtonGetPressed.Raise(this, press);
    // The one gate of every purchase: what was not paid is not bought.
    if (!press.paid) return false;
    onInteract.Invoke();
    currentPrice = SetCurrentPrice();
    PlayFeedback();
    ShowPrice();
    return true;
}

void InteractableButton::PlayFeedback() const {
    switch (buttonTypeID) {
        case ButtonsTypeID::GamePlay:
            if (AudioManager::Instance) AudioManager::Instance->Play(GAMEPLAYBUTTONS_SOUND_AND_VIBRATION_STRING, true);
            if (VibrationsManager::Instance)
                VibrationsManager::Instance->Play(GAMEPLAYBUTTONS_SOUND_AND_VIBRATION_STRING);
            break;
        case ButtonsTypeID::NewBuild:
            if (AudioManager::Instance) AudioManager::Instance->Play(NEWBUILDBUTTONS_SOUND, true);
            break;
        case ButtonsTypeID::None:
            break;
    }
}

void InteractableButton::UpdateInteractablityManually(bool v, bool manual) {
    updateInteractabilityManually = manual;
    if (manual) {
        SetControlInteractable(v && Purchasable());
        return;
    }
    if (float score = 0; WalletScore(score)) UpdateInteractablity(score);
}

void InteractableButton::SetPurchasable(bool v) {
    purchasable_ = v;
    if (!v) SetControlInteractable(false);
}

void InteractableButton::SetForSale(bool v) {
    // Purchasable first: the money's verdict asks for it.
    SetPurchasable(v);
    UpdateInteractablityManually(v, !v);
}

void InteractableButton::SetUpdateInteractablityManually(bool v) {
    updateInteractabilityManually = v;
}

void InteractableButton::Click() {
    if (button) button->Click();
}

Button* InteractableButton::GetInternalButton() const {
    return button.get();
}

void InteractableButton::OnEnable() {
    if (canInteract || !button) return;
    canInteract = true;
    button->onClick.AddListener([this] { Interact(); });
}

void InteractableButton::OnStart() {
    // The authored price shows until level data arrives.
    if (priceLoaded) return;
    currentPrice = static_cast<float>(minPrice);
    ShowPrice();
}

void InteractableButton::OnDisable() {
    if (!canInteract) return;
    canInteract = false;
    if (button) button->onClick.RemoveAllListeners();
    onInteract.RemoveAllListeners();
}

void InteractableButton::SetControlInteractable(bool v) {
    // Setting the flag it already has changes nothing, so only a real change touches the
    // control (and its tint); every change of the money comes through here for every button.
    if (!button || button->IsInteractable() == v) return;
    onInteractibilityChanged.Invoke(*this, v);
    button->SetInteractable(v);
}

void InteractableButton::ShowPrice() {
    // A price past every float (a damaged, huge purchase count) is out of reach for good.
    if (!std::isfinite(currentPrice)) return ShowMax();
    if (priceText) priceText->text = "$" + KorvaneUtils::ConvertToKMValues(currentPrice, "F0");
}

void InteractableButton::ShowMax() {
    if (priceText) priceText->text = "MAX";
}

bool InteractableButton::WalletScore(float& score) {
    if (!ScoreManager::Instance) return false;
    score = ScoreManager::Instance->GetScore();
    return true;
}

void InteractableButton::Reflect(Fields& f) {
    f("minPrice", minPrice);
    f("button", button);
    f("priceText", priceText);
    f("buttonTypeID", buttonTypeID);
    f("currentPrice", currentPrice);
    f("priceLoaded", priceLoaded);
    f("updateInteractabilityManually", updateInteractabilityManually);
    f("onInteract", onInteract);
    f("canInteract", canInteract);
    f("onInteractibilityChanged", onInteractibilityChanged);
    f.Method("Click", &InteractableButton::Click);
}

}  // namespace rollworks
