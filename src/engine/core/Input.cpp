/*
 * Turns the source's raw events into key and pointer state held in one file-wide struct.
 * BeginFrame clears the one-frame flags, polls the source and replays its events in order; the
 * getters answer from the result until the next call. With no source set, held keys and the
 * pointer position stay as they were.
 */
#include "engine/core/Input.h"

#include <array>

namespace rollworks {
namespace {

constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

struct InputState {
    InputSource* source = nullptr;
    // held lasts across frames until a key-up arrives, while down and up mark changes within the
    // current frame. Key::Count sizes these arrays and is therefore no valid index, so it is
    // tested for before each lookup.
    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> down{};
    std::array<bool, kKeyCount> up{};
    bool pointerHeld = false;
    bool pointerPressed = false;
    bool pointerReleased = false;
    glm::vec2 pointerPosition{0, 0};
    glm::vec2 pointerDelta{0, 0};
    std::vector<InputEvent> events;
    glm::vec2 screenSize{1080, 1920};
};

InputState state;

std::size_t Index(Key key) {
    return static_cast<std::size_t>(key);
}

}  // namespace

// Appends to whatever the caller's list already holds, then empties the queue so that no event is
// delivered twice.
void ScriptedInput::Poll(std::vector<InputEvent>& events) {
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

bool Input::GetKey(Key key) {
    return key != Key::Count && state.held[Index(key)];
}
bool Input::GetKeyDown(Key key) {
    return key != Key::Count && state.down[Index(key)];
}
bool Input::GetKeyUp(Key key) {
    return key != Key::Count && state.up[Index(key)];
}
bool Input::PointerHeld() {
    return state.pointerHeld;
}
bool Input::PointerPressedThisFrame() {
    return state.pointerPressed;
}
bool Input::PointerReleasedThisFrame() {
    return state.pointerReleased;
}
glm::vec2 Input::PointerPosition() {
    return state.pointerPosition;
}
glm::vec2 Input::PointerDelta() {
    return state.pointerDelta;
}
const std::vector<InputEvent>& Input::FrameEvents() {
    return state.events;
}
glm::vec2 Input::ScreenSize() {
    return state.screenSize;
}
void Input::SetScreenSize(glm::vec2 size) {
    state.screenSize = size;
}
void Input::SetSource(InputSource* source) {
    state.source = source;
}

void Input::BeginFrame() {
    state.down.fill(false);
    state.up.fill(false);
    state.pointerPressed = false;
    state.pointerReleased = false;
    const glm::vec2 previous = state.pointerPosition;
    // The same vector is refilled each frame, so a reference kept from FrameEvents shows the new
    // events from here on.
    state.events.clear();
    if (state.source) state.source->Poll(state.events);
    for (const InputEvent& event : state.events) {
        switch (event.kind) {
            case InputEvent::Kind::KeyDown:
                if (event.key == Key::Count) break;
                // A repeated key-down finds the key already held and raises no second down. A
                // press and release within one frame sets both down and up and leaves held false.
                if (!state.held[Index(event.key)]) state.down[Index(event.key)] = true;
                state.held[Index(event.key)] = true;
                break;
            case InputEvent::Kind::KeyUp:
                if (event.key == Key::Count) break;
                if (state.held[Index(event.key)]) state.up[Index(event.key)] = true;
                state.held[Index(event.key)] = false;
                break;
            case InputEvent::Kind::PointerDown:
                if (!state.pointerHeld) state.pointerPressed = true;
                state.pointerHeld = true;
                state.pointerPosition = event.position;
                break;
            case InputEvent::Kind::PointerMove:
                state.pointerPosition = event.position;
                break;
            case InputEvent::Kind::PointerUp:
                // A release with no press before it raises no flag, though its position is still
                // taken.
                if (state.pointerHeld) state.pointerReleased = true;
                state.pointerHeld = false;
                state.pointerPosition = event.position;
                break;
        }
    }
    // Net movement over the frame: from (100, 200), moves to (110, 200) and then (130, 190) give
    // (30, -10).
    state.pointerDelta = state.pointerPosition - previous;
}

void Input::Reset() {
    InputSource* source = state.source;
    const glm::vec2 screen = state.screenSize;
    // Clears held keys, flags, events and the pointer, but keeps the source and screen size, which
    // BeginFrame never sets.
    state = InputState{};
    state.source = source;
    state.screenSize = screen;
}

}  // namespace rollworks
