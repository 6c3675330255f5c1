// A pressable control: raises onClick when a press is released over it while it is
// interactable and did not turn into a drag, and tints its target graphic for its state (normal, pressed, disabled). A
// button that repeats while held raises onClick again and again while the press lasts, and
// then not once more on the release.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvent.h"

namespace rollworks {

class Button : public Behaviour, public PointerHandler {
public:
    // The graphic that is tinted; the first graphic on this node when empty.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Held down, the button clicks after repeatDelay real seconds, then every repeatInterval.
    bool repeatWhileHeld = false;
    float repeatDelay = 0.4f;
    float repeatInterval = 0.2f;
    Signal<> onClick;

    bool IsInteractable() const { return interactable_; }
    // Applies the tint at once; a press in progress is dropped when the button locks.
    void SetInteractable(bool interactable);
    // Raises onClick as a tap would, if the button is interactable and enabled.
    void Click();
    // Held down by the pointer since a press on it.
    bool pressed() const { return pressed_; }
    // The tint for the current state.
    Color CurrentTint() const;
    // The graphic the tint goes to: targetGraphic, or the first graphic on this node.
    Graphic* Target() const;

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;

    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    void ApplyTint();

    bool interactable_ = true;
    bool pressed_ = false;
    float heldSeconds_ = 0;  // real time since the press went down
    int repeatsDone_ = 0;    // clicks this press has raised while held
};

}  // namespace rollworks
