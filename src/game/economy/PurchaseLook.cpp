/*
 * Recolours a button's face and price from its state, using colours captured on the first call.
 */
#include "game/economy/PurchaseLook.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace rollworks {

void PurchaseLook::Paint(Graphic* face, Text* price, bool locked, bool unaffordable) {
    // Captured once, since a later read could return a colour painted below.
    if (!read_) {
        read_ = true;
        if (face) faceColor_ = face->color;
        if (price) priceColor_ = price->color;
    }
    if (face) face->color = locked ? lockedFaceColor : faceColor_;
    if (price) price->color = locked && unaffordable ? unaffordablePriceColor : priceColor_;
}

}  // namespace rollworks
