/*
 * Queues browser events as they arrive and hands them over in one batch when the game polls.
 * Listen registers the static callbacks with this object as their user data, so each callback
 * casts that pointer back to reach the queue. Touch and mouse positions go through FromPage and
 * then the shared pointer arbiter, which is given the queue to write to, while keys are pushed on
 * it directly. The object must stay at one address while it listens.
 */
#include "app/web/WebInput.h"

#include <emscripten/emscripten.h>

#include <optional>
#include <string_view>

namespace rollworks {
namespace {

const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

// Matches the browser's code string, which names the key's physical place rather than the
// character typed, so KeyA is the same key on any layout. A key outside the table gives nullopt.
std::optional<Key> KeyOf(std::string_view code) {
    struct Named {
        std::string_view code;
        Key key;
    };
    static constexpr Named kKeys[] = {
        {"KeyA", Key::A},         {"KeyG", Key::G},         {"KeyR", Key::R},           {"KeyS", Key::S},
        {"KeyY", Key::Y},         {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down}, {"Space", Key::Space},    {"Escape", Key::Escape},    {"Enter", Key::Enter},
        {"F1", Key::F1}};
    for (const Named& named : kKeys)
        if (named.code == code) return named.key;
    return std::nullopt;
}

}  // namespace

// The browser holds a raw pointer to this object, so the callbacks have to go before it does.
WebInput::~WebInput() {
    if (listening_) Register(false);
}

void WebInput::Listen() {
    listening_ = true;
    Register(true);
}

// Emscripten removes a handler when it is set to null on the same target, so one list serves both
// ways and the two cannot drift apart.
void WebInput::Register(bool on) {
    void* self = on ? this : nullptr;
    const auto touch = on ? OnTouch : nullptr;
    const auto mouse = on ? OnMouse : nullptr;
    const auto key = on ? OnKey : nullptr;
    const char* canvas = WebCanvas::kSelector;
    emscripten_set_touchstart_callback(canvas, self, true, touch);
    emscripten_set_touchmove_callback(canvas, self, true, touch);
    emscripten_set_touchend_callback(canvas, self, true, touch);
    emscripten_set_touchcancel_callback(canvas, self, true, touch);
    emscripten_set_mousedown_callback(canvas, self, true, mouse);
    emscripten_set_mousemove_callback(canvas, self, true, mouse);
    emscripten_set_mouseup_callback(canvas, self, true, mouse);
    emscripten_set_mouseleave_callback(canvas, self, true, mouse);
    emscripten_set_keydown_callback(kWindow, self, true, key);
    emscripten_set_keyup_callback(kWindow, self, true, key);
}

void WebInput::Poll(std::vector<InputEvent>& events) {
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

// Y is flipped in page pixels before scaling: on a page 600 high at ratio 2, y = 100 becomes (600
// - 100) * 2 = 1000.
glm::vec2 WebInput::FromPage(double x, double y) const {
    const glm::dvec2 ratio = canvas_.pixelRatio();
    return {static_cast<float>(x * ratio.x), static_cast<float>((canvas_.pageSize().y - y) * ratio.y)};
}

EM_BOOL WebInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    input.lastTouchAt_ = emscripten_get_now();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also holds fingers that did not cause this event; without the skip, lifting one
        // finger would lift the others too.
        if (!touch.isChanged) continue;
        const glm::vec2 at = input.FromPage(static_cast<double>(touch.targetX), static_cast<double>(touch.targetY));
        const std::int64_t finger = touch.identifier;
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                input.pointer_.TouchDown(finger, at, false, input.queued_);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                input.pointer_.TouchMove(finger, at, false, input.queued_);
                break;
            default:  // end and cancel
                input.pointer_.TouchUp(finger, at, false, input.queued_);
                break;
        }
    }
    // Handled: the page neither scrolls nor zooms, and the browser copies no mouse events.
    return true;
}

EM_BOOL WebInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    // A mouse event 300 ms after the last touch event counts as copied, one after 1000 ms does
    // not.
    const bool copied = input.CopiedFromTouch(emscripten_get_now());
    const glm::vec2 at = input.FromPage(static_cast<double>(event->targetX), static_cast<double>(event->targetY));
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 0) input.pointer_.MouseDown(at, copied, input.queued_);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) input.pointer_.MouseMove(at, copied, input.queued_);
    if (type == EMSCRIPTEN_EVENT_MOUSEUP && event->button == 0) input.pointer_.MouseUp(at, copied, input.queued_);
    // A press dragged off the canvas ends there.
    if (type == EMSCRIPTEN_EVENT_MOUSELEAVE) input.pointer_.MouseUp(at, copied, input.queued_);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL WebInput::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    if (event->repeat) return true;
    const std::optional<Key> key = KeyOf(event->code);
    // Left unhandled, so the browser keeps its own shortcuts on keys the game does not use.
    if (!key) return false;
    input.queued_.push_back(
        {type == EMSCRIPTEN_EVENT_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, *key});
    return true;
}

}  // namespace rollworks
