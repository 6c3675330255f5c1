#include "engine/ui/Button.h"

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"

namespace rollworks {

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // Unlocking again in mid-press does not bring the pressed look back; that takes a new pointer
    // down.
    if (!interactable_) pressed_ = false;
    ApplyTint();
}

void Button::Click() {
    if (interactable_ && isActiveAndEnabled()) onClick.Invoke();
}

Color Button::CurrentTint() const {
    if (!interactable_) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

bool Button::HandlesPointerEvent(PointerEventType type) const {
    // A locked button still takes its events, so a press on it never reaches what lies behind.
    return type == PointerEventType::PointerDown || type == PointerEventType::PointerUp ||
           type == PointerEventType::PointerClick;
}

void Button::OnPointerEvent(PointerEventType type, PointerEventData& data) {
    switch (type) {
        case PointerEventType::PointerDown:
            pressed_ = interactable_;
            heldSeconds_ = 0;
            repeatsDone_ = 0;
            ApplyTint();
            break;
        case PointerEventType::PointerUp:
            pressed_ = false;
            ApplyTint();
            break;
        case PointerEventType::PointerClick:
            // A hold that already clicked has done what the press asked for, and a press that
            // became a drag on this node (a swipe across a tap surface) was no tap.
            if (repeatsDone_ == 0 && !data.dragging) Click();
            repeatsDone_ = 0;
            break;
        default:
            break;
    }
}

void Button::OnEnable() {
    ApplyTint();
}

void Button::OnFrame() {
    if (!repeatWhileHeld || !pressed_ || !interactable_) return;
    heldSeconds_ += Time::RealDelta();
    // One click per frame at most: a long stall is no burst of purchases.
    const float due = repeatDelay + static_cast<float>(repeatsDone_) * repeatInterval;
    // A millisecond's slack, so a click due at the end of a frame is not late by a rounding.
    if (heldSeconds_ + 0.001f < due) return;
    ++repeatsDone_;
    Click();
}

// A disabled handler is sent no pointer up, so the press is dropped here. The tint returns to
// normalColor, or stays at disabledColor when not interactable.
void Button::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

Graphic* Button::Target() const {
    return targetGraphic ? targetGraphic.get() : node().GetComponent<Graphic>();
}

void Button::ApplyTint() {
    if (Graphic* target = Target()) target->tint = CurrentTint();
}

void Button::Reflect(Fields& f) {
    f("interactable", interactable_);
    f("targetGraphic", targetGraphic);
    f("normalColor", normalColor);
    f("pressedColor", pressedColor);
    f("disabledColor", disabledColor);
    f("repeatWhileHeld", repeatWhileHeld);
    f("repeatDelay", repeatDelay);
    f("repeatInterval", repeatInterval);
    f("onClick", onClick);
    f.Method("Click", &Button::Click);
    f.Method("SetInteractable", &Button::SetInteractable);
}

}  // namespace rollworks
