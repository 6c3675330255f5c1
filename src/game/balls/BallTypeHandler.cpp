/*
 * Makes a ball's level, value and SetValue reachable through reflection.
 */
#include "game/balls/BallTypeHandler.h"

namespace rollworks {

void BallTypeHandler::Reflect(Fields& f) {
    f("ballType", ballType);
    f("value", value);
    f.Method("SetValue", &BallTypeHandler::SetValue);
}

}  // namespace rollworks
