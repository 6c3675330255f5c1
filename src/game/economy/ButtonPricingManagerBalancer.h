// Hands the balance of every set to the pricing manager, which keeps the current set's.
#pragma once

#include "engine/core/Ref.h"
#include "game/economy/Balancer.h"

namespace rollworks {

class ButtonPricingManager;

class ButtonPricingManagerBalancer : public Balancer {
public:
    Ref<ButtonPricingManager> buttonPricingManager;  // authored

    void LoadTweakedValues() override;
    std::type_index GetTweakedValuesType() const override;
    void Reflect(Fields& f) override;
};

}  // namespace rollworks
