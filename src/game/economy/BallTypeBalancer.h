// Gives a ball the value of its level from the balance table.
#pragma once

#include "engine/core/Ref.h"
#include "game/economy/Balancer.h"

namespace rollworks {

class BallTypeHandler;

class BallTypeBalancer : public Balancer {
public:
    Ref<BallTypeHandler> typeHandler;  // authored

    // The first entry of the handler's level gives its value; a level the table lacks earns 0.
    void LoadTweakedValues() override;
    std::type_index GetTweakedValuesType() const override;
    void Reflect(Fields& f) override;
};

}  // namespace rollworks
