#include "game/balls/BallComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/balls/Ball.h"
#include "game/balls/BallTypeHandler.h"

namespace rollworks {

void RegisterBallComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<BallTypeHandler>("BallTypeHandler");
    registry.Register<Ball>("Ball");
}

}  // namespace rollworks
