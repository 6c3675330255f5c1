/*
 * Prepares a hidden double of the piece at start and swaps it in for the length of one shake. The
 * trigger starts the swap and the tween's completion ends it through EndShake. animationStarted
 * spans that time, so a shake is never started on top of another.
 */
#include "game/track/SpecialEffect.h"

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/balls/Ball.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/FXManager.h"
#include "game/track/BuildPiece.h"

namespace rollworks {

void SpecialEffect::OnStart() {
    // This check comes first so that a drag copy never builds a double of its own. The whole node
    // goes, not only this component.
    if (buildPiece && buildPiece->GetIsCopy()) {
        Destroy(node());
        return;
    }
    if (!piece) return;
    pieceRenderer = piece->GetComponent<MeshRenderer>();
    pieceFilter = piece->GetComponent<MeshHolder>();
    Node& copy = node().scene().CreateNode("PieceCopy");
    copy.SetWorldPosition(piece->worldPosition());
    copy.SetWorldEulerAngles(piece->worldEulerAngles());
    copy.SetLocalScale(piece->localScale());
    copy.SetParent(&node(), true);
    MeshHolder& holder = copy.AddComponent<MeshHolder>();
    if (pieceFilter) holder.mesh = pieceFilter->mesh;
    MeshRenderer& renderer = copy.AddComponent<MeshRenderer>();
    if (pieceRenderer) renderer.materials = pieceRenderer->materials;
    // The double stays hidden until a ball enters; pieceCopy is set last and remains empty when no
    // piece is authored, which turns the trigger off.
    copy.SetActive(false);
    pieceCopy = copy;
}

void SpecialEffect::OnTriggerEntry(Collider& other) {
    if (animationStarted || !pieceCopy) return;
    RigidBody* body = other.attachedRigidbody();
    if (!body) return;
    Ball* ball = body->node().GetComponent<Ball>();
    // The measuring ball must not set off the effect.
    if (!ball || ball->node().CompareTag(MEASURE_PATH_BALL_TAG)) return;
    animationStarted = true;
    // Only the renderer is switched off; the piece's node stays active.
    if (pieceRenderer) pieceRenderer->SetEnabled(false);
    pieceCopy->SetActive(true);
    const glm::vec3 at = node().worldPosition();
    if (FXManager::Instance) FXManager::Instance->PlayEffect(BLAST_EFFECT_PARTICLE_NAME, at);
    if (AudioManager::Instance) AudioManager::Instance->Play(SPECIALPIECE_SOUND, at, true);
    // Not owned by this behaviour: a build hidden mid-shake must still get its piece back.
    Tween::ShakeScale(*pieceCopy, glm::vec3(shakeStrenght), shakeDuration, shakeVibration, 90, true)
        .OnComplete([self = Ref<SpecialEffect>(this)] {
            // The reference is tested because the tween can outlive this component.
            if (self) self->EndShake();
        });
}

// Undoes what the trigger switched, and clears the flag so the next ball can start a new shake.
void SpecialEffect::EndShake() {
    animationStarted = false;
    if (pieceRenderer) pieceRenderer->SetEnabled(true);
    if (pieceCopy) pieceCopy->SetActive(false);
    if (FXManager::Instance) FXManager::Instance->StopEffect(BLAST_EFFECT_PARTICLE_NAME);
}

void SpecialEffect::Reflect(Fields& f) {
    f("piece", piece);
    f("buildPiece", buildPiece);
    f("shakeStrenght", shakeStrenght);
    f("shakeDuration", shakeDuration);
    f("shakeVibration", shakeVibration);
}

}  // namespace rollworks
