// The gain gate of a build piece: every ball that enters pays its value times the piece's
// multiplier into the wallet, with a floating text and optionally a vibration. The
// path-measuring ball pays nothing; its crossing is only reported.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace rollworks {

class GainTextsHandler;

class GainCollider : public Behaviour {
public:
    static constexpr const char* MEASURE_PATH_BALL_TAG = "MeasurePathBall";
    static constexpr const char* BALLPASSTHROUGH_VIBRATION_STRING = "BallPass";

    Ref<GainTextsHandler> textsHandler;  // authored
    float valueMultiplier = 1;           // set by the piece
    bool vibrate = false;                // set by the piece
    // Raised with the amount the path-measuring ball would have earned.
    Signal<float> onMeasurePathBallCrossed;
    // Raised with the amount a ball has just paid into the wallet.
    Signal<float> onBallPaid;

    void SetValueMultiplier(float v) { valueMultiplier = v; }
    float GetValueMultiplier() const { return valueMultiplier; }
    void SetVibrate(bool v) { vibrate = v; }
    void InitializeTextHandler();

    void OnTriggerEntry(Collider& other) override;
    void OnDisable() override;
    void Reflect(Fields& f) override;
};

}  // namespace rollworks
