// One floating gain text: shows an amount above its gate, rises, turns to face the way the
// camera looks, stays opaque for a while, fades out and then hides its label again.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace rollworks {

class Camera;
class TextLabel;

class GainTextPopUp : public Behaviour {
public:
    Ref<TextLabel> popUpText;  // authored; its node is the label node
    float serializedPopUpTextMoveSpeed = 0;
    float serializeDisappearSpeed = 0;  // alpha per second
    float serializeDisappearTimer = 0;  // seconds fully visible

    Ref<Camera> m_Camera;
    Color textColor;
    float disappearTimer = 0;
    float disappearSpeed = 0;

    // Shows `score` without restarting the rise or the fade of a pop-up still on screen.
    void PopUpText(float score);

    void OnStart() override;
    void OnFrame() override;
    void Reflect(Fields& f) override;

private:
    void ResetPopUp();
};

}  // namespace rollworks
