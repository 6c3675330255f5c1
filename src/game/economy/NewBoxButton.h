// The new-box button at the end of a set: a fixed price per set that only decides whether the
// button can be pressed; a press announces the price and runs the authored action, and no
// money is taken for it. While the money falls short it is greyed, its price in a warning colour.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/economy/PurchaseLook.h"

namespace rollworks {

class Button;
class Text;

class NewBoxButton : public Behaviour {
public:
    Ref<Text> priceText;
    Ref<Button> button;
    Event<float> onButtonGetPressed;  // raised on every press with the price, the button as sender
    int currentPrice = 0;
    Signal<> onInteract;
    PurchaseLook look;

    // Sets the price and shows it.
    void SetCurrentPrice(int v);
    // Interactable exactly while the price is covered by `score`.
    void SetButtonInteractability(float score);

    void OnCreate() override;
    void Reflect(Fields& f) override;

private:
    void Press();
};

}  // namespace rollworks
