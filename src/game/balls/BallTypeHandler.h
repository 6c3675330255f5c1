// The ball's level and the money one pass through a gain gate pays before the gate's multiplier.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/balls/BallType.h"

namespace rollworks {

class BallTypeHandler : public Behaviour {
public:
    BallType ballType = BallType::Lvl1;  // authored on each ball template
    int value = 0;                       // authored; the balance data overwrites it

    BallType GetBallType() const { return ballType; }
    int GetBallValue() const { return value; }
    void SetValue(int newValue) { value = newValue; }

    void Reflect(Fields& f) override;
};

}  // namespace rollworks
