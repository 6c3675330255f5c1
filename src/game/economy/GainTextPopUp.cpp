/*
 * Runs one pop-up as a countdown followed by a fade, both advanced in OnFrame by the frame's delta
 * time. PopUpText only sets the text and switches nodes on; ResetPopUp puts timer, alpha and
 * position back at the end of a fade, ready for the next amount.
 */
#include "game/economy/GainTextPopUp.h"

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel.h"
#include "game/core/KorvaneUtils.h"

namespace rollworks {

void GainTextPopUp::PopUpText(float score) {
    // The handler deactivates this node on its clones, while ResetPopUp hides only the label's
    // node, so both need switching on.
    node().SetActive(true);
    if (!popUpText) return;
    popUpText->text = FormatFixed(score, 0) + "$";
    popUpText->node().SetActive(true);
}

void GainTextPopUp::OnStart() {
    m_Camera = Camera::Main();
    if (popUpText) textColor = popUpText->color;
    disappearTimer = serializeDisappearTimer;
    disappearSpeed = serializeDisappearSpeed;
}

void GainTextPopUp::OnFrame() {
    if (!popUpText) return;
    Node& label = popUpText->node();
    const float dt = Time::Delta();
    label.SetLocalPosition(label.localPosition() + glm::vec3(0, 1, 0) * serializedPopUpTextMoveSpeed * dt);
    // The camera's own rotation gives the label the camera's forward (and keeps it upright).
    if (m_Camera) label.SetWorldRotation(m_Camera->node().worldRotation());
    disappearTimer -= dt;
    if (disappearTimer > 0) return;
    // At a speed of 2 and frames of 0.1 s, alpha drops by 0.2 per frame, so a fade from 1 takes
    // about five frames.
    textColor.a -= disappearSpeed * dt;
    popUpText->color = textColor;
    if (textColor.a <= 0) ResetPopUp();
}

void GainTextPopUp::ResetPopUp() {
    disappearTimer = serializeDisappearTimer;
    disappearSpeed = serializeDisappearSpeed;
    textColor.a = 1;
    popUpText->color = textColor;
    popUpText->node().SetLocalPosition(glm::vec3(0));
    popUpText->node().SetActive(false);
}

void GainTextPopUp::Reflect(Fields& f) {
    f("popUpText", popUpText);
    f("serializedPopUpTextMoveSpeed", serializedPopUpTextMoveSpeed);
    f("serializeDisappearSpeed", serializeDisappearSpeed);
    f("serializeDisappearTimer", serializeDisappearTimer);
}

}  // namespace rollworks
