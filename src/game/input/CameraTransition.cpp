/*
 * Hooks into the initialisation of a set and, through it, into the set's item changes, and moves
 * this behaviour's own node with a half-second tween. OnCreate has to find the progression before
 * OnEnable runs, because OnEnable registers nothing when the reference is empty.
 */
#include "game/input/CameraTransition.h"

#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "game/track/Build.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"

namespace rollworks {

void CameraTransition::OnCreate() {
    levelSetManager = node().scene().FindFirst<LevelSetManager>(true);
}

void CameraTransition::OnEnable() {
    // The progression keeps its listeners for the whole scene, which may outlive this follower.
    if (levelSetManager)
        levelSetManager->onInitialized.AddListener([self = Ref<CameraTransition>(this)](Set* set) {
            if (self) self->UpdateCamRotation(set);
        });
}

void CameraTransition::UpdateCamRotation(Set* set) {
    if (!set) return;
    set->onCurrentItemChanged.AddListener([self = Ref<CameraTransition>(this)](int, float, Build* build) {
        // A change without a build starts no new move.
        if (!self || !build) return;
        if (const Node* center = build->GetBuildCenterTransform())
            Tween::Move(self->node(), center->worldPosition(), MOVE_DURATION);
    });
}

void CameraTransition::Reflect(Fields& f) {
    f("levelSetManager", levelSetManager);
}

}  // namespace rollworks
