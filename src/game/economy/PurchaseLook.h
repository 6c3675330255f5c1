// How a purchase button reads at a glance: open, its face and price in their authored colours;
// locked, its face greyed, and its price in a warning colour when it is the money that is
// missing. The authored colours are read before the first repaint.
#pragma once

#include "engine/core/Color.h"

namespace rollworks {

class Graphic;
class Text;

struct PurchaseLook {
    Color lockedFaceColor{0.55f, 0.57f, 0.61f, 1};
    Color unaffordablePriceColor{1, 0.42f, 0.37f, 1};

    void Paint(Graphic* face, Text* price, bool locked, bool unaffordable);

private:
    bool read_ = false;
    Color faceColor_;
    Color priceColor_;
};

}  // namespace rollworks
