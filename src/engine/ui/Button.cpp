/*
 * Pointer events and SetInteractable change two flags, interactable and pressed, and the matching
 * tint is then pushed to the target graphic. Pointer clicks and direct calls meet in Click, which
 * checks the state at that moment.
 */
#include "engine/ui/Button.h"

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"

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

void Button::OnPointerEvent(PointerEventType type, PointerEventData&) {
    switch (type) {
        case PointerEventType::PointerDown:
            pressed_ = interactable_;
            ApplyTint();
            break;
        case PointerEventType::PointerUp:
            pressed_ = false;
            ApplyTint();
            break;
        case PointerEventType::PointerClick:
            Click();
            break;
        default:
            break;
    }
}

void Button::OnEnable() {
    ApplyTint();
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
    // Bound to the field itself, not through SetInteractable, so a value loaded here shows when
    // ApplyTint next runs, as in OnEnable.
    f("interactable", interactable_);
    f("targetGraphic", targetGraphic);
    f("normalColor", normalColor);
    f("pressedColor", pressedColor);
    f("disabledColor", disabledColor);
    f("onClick", onClick);
    f.Method("Click", &Button::Click);
    f.Method("SetInteractable", &Button::SetInteractable);
}

}  // namespace rollworks
