/*
 * Each ball's entry is turned into one amount, which is either reported to the measuring listeners
 * or paid out, never both. The multiplier and the vibration flag must be set beforehand.
 */
#include "game/track/GainCollider.h"

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/balls/BallTypeHandler.h"
#include "game/core/ScoreManager.h"
#include "game/economy/GainTextsHandler.h"
#include "game/feedback/VibrationsManager.h"

namespace rollworks {

void GainCollider::InitializeTextHandler() {
    if (textsHandler) textsHandler->InstantiateTexts();
}

void GainCollider::OnTriggerEntry(Collider& other) {
    // Ball data is read from the body's node, so the collider itself may sit on a child node.
    // Anything without a body or a BallTypeHandler passes without effect.
    RigidBody* body = other.attachedRigidbody();
    if (!body) return;
    BallTypeHandler* handler = body->node().GetComponent<BallTypeHandler>();
    if (!handler) return;
    // A multiplier of 2 and a ball value of 5 give 10.
    const float amount = valueMultiplier * static_cast<float>(handler->value);
    if (handler->node().CompareTag(MEASURE_PATH_BALL_TAG)) {
        onMeasurePathBallCrossed.Invoke(amount);
        return;
    }
    if (textsHandler) textsHandler->ActivateText(amount);
    if (ScoreManager::Instance) ScoreManager::Instance->IncreaseScore(amount);
    onBallPaid.Invoke(amount);
    if (vibrate && VibrationsManager::Instance) VibrationsManager::Instance->Play(BALLPASSTHROUGH_VIBRATION_STRING);
}

void GainCollider::OnDisable() {
    // Measuring listeners have to subscribe again after a disable; those of onBallPaid stay.
    onMeasurePathBallCrossed.RemoveAllListeners();
}

void GainCollider::Reflect(Fields& f) {
    f("textsHandler", textsHandler);
    f("valueMultiplier", valueMultiplier);
    f("vibrate", vibrate);
    f("onMeasurePathBallCrossed", onMeasurePathBallCrossed);
    f.Method("SetValueMultiplier", &GainCollider::SetValueMultiplier);
    f.Method("SetVibrate", &GainCollider::SetVibrate);
    f.Method("InitializeTextHandler", &GainCollider::InitializeTextHandler);
}

}  // namespace rollworks
