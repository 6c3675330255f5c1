// Keyboard keys and the primary pointer (the first touch or the left mouse button), sampled
// once at the start of every frame from an input source: the window in the app, a script in
// tests and for the auto-player.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace rollworks {

enum class Key { A, G, R, S, Y, Left, Right, Up, Down, Space, Escape, Enter, F1, Count };

// One raw input happening, in the order the source saw it. Positions are window pixels with
// the origin at the bottom left and y pointing up.
struct InputEvent {
    enum class Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp };
    Kind kind;
    Key key = Key::Count;
    glm::vec2 position{0, 0};
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events that happened since the last call.
    virtual void Poll(std::vector<InputEvent>& events) = 0;
};

// Input written ahead by a test or the auto-player: every queued event arrives at the next frame.
class ScriptedInput : public InputSource {
public:
    void Poll(std::vector<InputEvent>& events) override;

    void PressKey(Key key) { queued_.push_back({InputEvent::Kind::KeyDown, key}); }
    void ReleaseKey(Key key) { queued_.push_back({InputEvent::Kind::KeyUp, key}); }
    void PointerDown(glm::vec2 position) { queued_.push_back({InputEvent::Kind::PointerDown, Key::Count, position}); }
    void PointerMove(glm::vec2 position) { queued_.push_back({InputEvent::Kind::PointerMove, Key::Count, position}); }
    void PointerUp(glm::vec2 position) { queued_.push_back({InputEvent::Kind::PointerUp, Key::Count, position}); }

private:
    std::vector<InputEvent> queued_;
};

class Input {
public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    static bool PointerHeld();
    static bool PointerPressedThisFrame();
    static bool PointerReleasedThisFrame();
    static glm::vec2 PointerPosition();
    // Pointer movement since the previous frame, in pixels.
    static glm::vec2 PointerDelta();
    // The events of this frame in order, for the interface's event system.
    static const std::vector<InputEvent>& FrameEvents();

    // The window size in pixels, set by the app (and by tests) for screen-space code.
    static glm::vec2 ScreenSize();
    static void SetScreenSize(glm::vec2 size);

    // Driven by the frame loop.
    static void SetSource(InputSource* source);
    static void BeginFrame();
    static void Reset();
};

}  // namespace rollworks
