/*
 * Enters five ball component types into the shared component registry, each under a string equal
 * to its class name. The string is written out separately, so renaming a class leaves the
 * registered name unchanged.
 */
#include "game/balls/BallComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/balls/Ball.h"
#include "game/balls/BallMergeManager.h"
#include "game/balls/BallSpawnManager.h"
#include "game/balls/BallTypeHandler.h"
#include "game/balls/MergeAnimate.h"

namespace rollworks {

void RegisterBallComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<BallTypeHandler>("BallTypeHandler");
    registry.Register<Ball>("Ball");
    registry.Register<BallSpawnManager>("BallSpawnManager");
    registry.Register<BallMergeManager>("BallMergeManager");
    registry.Register<MergeAnimate>("MergeAnimate");
}

}  // namespace rollworks
