/*
 * Waits through two events before it turns anything: an initialised set gets a listener, and that
 * listener tweens the camera pivot to zero angles over rotationResetDelay whenever the set's
 * current item changes. The pivot is asked for at each change, and the turn is skipped when there
 * is none.
 */
#include "game/input/CameraRotationReset.h"

#include "engine/core/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/input/GameplayInputPanel.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"

namespace rollworks {

void CameraRotationReset::OnEnable() {
    // The progression keeps its listeners for the whole scene, which may outlive this reset.
    if (levelSetManager)
        levelSetManager->onInitialized.AddListener([self = Ref<CameraRotationReset>(this)](Set* set) {
            if (self) self->UpdateCamRotation(set);
        });
}

void CameraRotationReset::UpdateCamRotation(Set* set) {
    if (!set) return;
    // The build argument is ignored, so a change that carries no build turns the pivot too.
    set->onCurrentItemChanged.AddListener([self = Ref<CameraRotationReset>(this)](int, float, Build*) {
        if (!self || !self->RotateCam) return;
        if (Node* pivot = self->RotateCam->GetCameraParent())
            Tween::Rotate(*pivot, glm::vec3(0), self->rotationResetDelay);
    });
}

void CameraRotationReset::Reflect(Fields& f) {
    f("rotationResetDelay", rotationResetDelay);
    f("RotateCam", RotateCam);
    f("levelSetManager", levelSetManager);
}

}  // namespace rollworks
