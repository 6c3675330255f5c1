// A set: the ordered builds of one box of the game, one of them current. Every set shares the
// one saved build index.
#pragma once

#include "game/track/Build.h"
#include "game/track/ConsecutiveItemsManager.h"

namespace rollworks {

class Set : public ConsecutiveItemsManager<Build> {
protected:
    // While an unboxing is due every set starts at its first build.
    int LoadCurrentItemIndex() override;
    // Listeners hear the change before it is stored.
    void OnCurrentItemChanged() override;
};

}  // namespace rollworks
