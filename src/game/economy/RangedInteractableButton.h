// A purchase with a fixed number of purchases whose price rises linearly from minPrice
// towards maxPrice (add a brick, unlock the next build): purchase k + 1 costs
// min + (max - min) x k / maxCount, and the button is maxed out ("MAX") once k reaches
// maxCount, so max itself is never charged.
#pragma once

#include <optional>

#include "engine/core/Signal.h"
#include "game/economy/InteractableButton.h"
#include "game/economy/MinWithMax.h"

namespace rollworks {

class RangedInteractableButton : public InteractableButton {
public:
    int maxPrice = 0;
    int maxCount = 0;      // purchases available
    int currentCount = 0;  // purchases made
    bool isMaxedOut = false;
    Signal<bool> onIsMaxedOut;

    // Applied 0.1 s of scaled time later, and only while this button's node stays active, so
    // counts that the owner sets in the same frame are in place before the price is computed;
    // on a hidden button, when it is next shown.
    void SetButtonData(const MinWithMax& data);
    // The price is not recomputed until LoadButton.
    void SetCurrentCount(int count, int maxCount);
    int GetCurrentCount() const { return currentCount; }
    int GetMaxCount() const { return maxCount; }
    // The price of the purchase after `count` purchases.
    float PriceForCount(int count) const;

    float SetCurrentPrice() override;
    // A maxed-out button ignores the money.
    void UpdateInteractablity(float score) override;
    // Nothing is left to buy once maxed out.
    bool Purchasable() const override;
    void Interact() override;
    void LoadButton() override;
    void OnEnable() override;
    // Replaces the base hook: the button keeps listening to its control while disabled.
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    void MaxOut();

    void ApplyPendingData();

    std::optional<MinWithMax> pendingData_;
    bool loadWhenShown_ = false;
};

}  // namespace rollworks
