// Base of the purchase buttons: a control that shows its price ("FREE" for nothing), greys out
// while the money does not cover it (the price then in a warning colour) or while an owner
// locks it, and on a press has its price paid, runs the purchase's action, moves on to its
// next price and plays its feedback.
//
// Payment contract. The button never touches the money. A press raises onButtonGetPressed
// with a ButtonPress that carries the price; the payer (the pricing manager) spends that
// price from the wallet and reports the outcome in the same object:
//
//     button.onButtonGetPressed.Subscribe([](Object*, ButtonPress& press) {
//         press.paid = ScoreManager::Instance->SpendScore(press.price);
//     });
//
// There is one payer; other listeners of the press may look at it but leave `paid` alone.
// A press of a purchase that would do nothing now (see Purchasable) never reaches the payer.
// Only a press that the payer marked paid goes on: the action, the next price and the
// feedback. An unpaid press (the money fell short, or nobody pays) ends right there and
// leaves the button exactly as it was. This matters right after a purchase, when the buttons
// are evaluated against the new money while the pressed button still holds its old price, so
// the button may stay tappable at a price the wallet no longer covers.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Signal.h"
#include "game/economy/PurchaseLook.h"

namespace rollworks {

class Button;
class Text;

// What a press of a purchase button asks for, and what its payer answers.
struct ButtonPress {
    float price = 0;    // the button's unrounded price
    bool paid = false;  // set by the payer once it has spent `price`
};

class InteractableButton : public Behaviour {
public:
    // Selects the press feedback.
    enum class ButtonsTypeID { GamePlay = 0, NewBuild = 1, None = 2 };

    static constexpr const char* GAMEPLAYBUTTONS_SOUND_AND_VIBRATION_STRING = "ButtonPress";
    static constexpr const char* NEWBUILDBUTTONS_SOUND = "NewBuild";

    int minPrice = 0;  // the starting price, or the lower bound of a range; replaced by level data
    Ref<Button> button;
    Ref<Text> priceText;
    ButtonsTypeID buttonTypeID = ButtonsTypeID::GamePlay;
    PurchaseLook look;       // greyed while locked, the price in a warning colour while unaffordable
    float currentPrice = 0;  // the price of the next purchase, never rounded
    bool priceLoaded = false;
    bool updateInteractabilityManually = false;  // manual mode: the money does not decide
    Signal<> onInteract;                         // the purchase's action
    bool canInteract = false;                    // listening to the control's clicks
    // Raised first in every press, with the button as sender; see the payment contract above.
    Event<ButtonPress&> onButtonGetPressed;
    // Raised with the new value before the control's interactable flag really changes.
    Signal<InteractableButton&, bool> onInteractibilityChanged;

    // In money mode, the control is interactable while the price is covered by `score`.
    virtual void UpdateInteractablity(float score);
    // The press, run by the control's click.
    virtual void Interact();
    // Computes the next price (and may move counters) and returns it.
    virtual float SetCurrentPrice() = 0;
    // Computes the price from the current data and counters and shows it.
    virtual void LoadButton() = 0;
    // Whether a purchase now would do anything. Its owner says so (a merge needs two balls of one
    // level and no merge running; a brick waits until the one bought before is placed). While it
    // would not, the button stays locked whatever the money and whoever hands it back to the
    // money (the guide releasing the buttons it locked beside a pulse), and a press pays nothing.
    virtual bool Purchasable() const { return purchasable_; }
    // Locks the control at once when false; the owner hands the button back when true.
    void SetPurchasable(bool v);
    // The owner's one switch for a purchase that comes and goes: when `v`, purchasable and left
    // to the money; otherwise not purchasable and locked by hand.
    void SetForSale(bool v);

    // Sets the mode; manual mode sets the flag to `v`, money mode re-evaluates against the
    // wallet at once.
    void UpdateInteractablityManually(bool v, bool updateInteractabilityManually);
    void SetUpdateInteractablityManually(bool v);
    // Clicks the control as a tap would.
    void Click();
    Button* GetInternalButton() const;
    // The money is what keeps this purchase: it would be possible, but its price is not covered.
    bool Unaffordable() const;

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

protected:
    // Steps 1 to 5 of every press: paid, action, next price, feedback, shown price. Returns
    // whether the press was paid and went on; subclasses finish only such presses.
    bool Press();
    // Sets the control's flag, raising onInteractibilityChanged first when it really changes.
    void SetControlInteractable(bool v);
    void ShowPrice();
    void ShowMax();
    // Money of the wallet in use, or nothing when there is none.
    static bool WalletScore(float& score);

private:
    void PlayFeedback() const;
    // Paints the face and price for the current state and money.
    void RefreshLook();

    bool purchasable_ = true;
};

}  // namespace rollworks

ROLLWORKS_ENUM_NAMES(rollworks::InteractableButton::ButtonsTypeID, "GamePlay", "NewBuild", "None");
