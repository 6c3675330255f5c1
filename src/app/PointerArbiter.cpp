/*
 * Merges mouse and touch input into one pointer by letting a single owner, the mouse or one
 * finger, hold it from press to release. A press is accepted when nobody owns the pointer, and
 * other devices' presses and releases are dropped meanwhile, so downs and ups alternate in the
 * caller's list. The last accepted position is kept for a forced release.
 */
#include "app/PointerArbiter.h"

namespace rollworks {
namespace {

void Push(std::vector<InputEvent>& out, InputEvent::Kind kind, glm::vec2 position) {
    out.push_back({kind, Key::Count, position});
}

}  // namespace

void PointerArbiter::MouseDown(glm::vec2 position, bool copiedFromTouch, std::vector<InputEvent>& out) {
    // A touch may also arrive as a copied mouse event; taking both would report one tap twice.
    if (copiedFromTouch || owner_ != Owner::None) return;
    owner_ = Owner::Mouse;
    last_ = position;
    Push(out, InputEvent::Kind::PointerDown, position);
}

void PointerArbiter::MouseMove(glm::vec2 position, bool copiedFromTouch, std::vector<InputEvent>& out) {
    // A mouse that hovers still moves the pointer; a mouse moving during a touch does not.
    if (copiedFromTouch || owner_ == Owner::Touch) return;
    last_ = position;
    Push(out, InputEvent::Kind::PointerMove, position);
}

void PointerArbiter::MouseUp(glm::vec2 position, bool copiedFromTouch, std::vector<InputEvent>& out) {
    if (copiedFromTouch || owner_ != Owner::Mouse) return;
    owner_ = Owner::None;
    last_ = position;
    Push(out, InputEvent::Kind::PointerUp, position);
}

void PointerArbiter::TouchDown(std::int64_t finger, glm::vec2 position, bool copiedFromMouse,
                               std::vector<InputEvent>& out) {
    if (copiedFromMouse || owner_ != Owner::None) return;
    owner_ = Owner::Touch;
    finger_ = finger;
    last_ = position;
    Push(out, InputEvent::Kind::PointerDown, position);
}

void PointerArbiter::TouchMove(std::int64_t finger, glm::vec2 position, bool copiedFromMouse,
                               std::vector<InputEvent>& out) {
    if (copiedFromMouse || owner_ != Owner::Touch || finger != finger_) return;
    last_ = position;
    Push(out, InputEvent::Kind::PointerMove, position);
}

void PointerArbiter::TouchUp(std::int64_t finger, glm::vec2 position, bool copiedFromMouse,
                             std::vector<InputEvent>& out) {
    if (copiedFromMouse || owner_ != Owner::Touch || finger != finger_) return;
    // Another finger still on the screen does not take over; it has to press anew.
    owner_ = Owner::None;
    last_ = position;
    Push(out, InputEvent::Kind::PointerUp, position);
}

// Ends a held press at the last accepted position, without an event from the device. With nothing
// held it adds nothing, and the device's own later release is ignored because the pointer has no
// owner by then.
void PointerArbiter::Release(std::vector<InputEvent>& out) {
    if (owner_ == Owner::None) return;
    owner_ = Owner::None;
    Push(out, InputEvent::Kind::PointerUp, last_);
}

}  // namespace rollworks
