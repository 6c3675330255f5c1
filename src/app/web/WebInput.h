// The page's touches, mouse and keys as the game's input: the same pointer path as the window
// (one pointer; a mouse event the browser copies from a touch counts once), positions turned
// from page pixels into drawing-buffer pixels with y up.
#pragma once

#include <vector>

#include "app/PointerArbiter.h"
#include "app/web/WebCanvas.h"
#include "engine/core/Input.h"

namespace rollworks {

class WebInput : public InputSource {
public:
    explicit WebInput(const WebCanvas& canvas) : canvas_(canvas) {}
    ~WebInput() override;
    // Listens on the canvas (pointer) and the window (keys).
    void Listen();
    void Poll(std::vector<InputEvent>& events) override;
    // The page lost the pointer (hidden, blurred): a held press ends where it was.
    void ReleasePointer() { pointer_.Release(queued_); }

private:
    // Sets (or, `on` false, clears) every callback.
    void Register(bool on);
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    glm::vec2 FromPage(double x, double y) const;
    // A mouse event soon after a touch is the browser's copy of it.
    bool CopiedFromTouch(double now) const { return now - lastTouchAt_ < kCopyWindowMs; }

    static constexpr double kCopyWindowMs = 1000;
    const WebCanvas& canvas_;
    PointerArbiter pointer_;
    std::vector<InputEvent> queued_;
    double lastTouchAt_ = -kCopyWindowMs;
    bool listening_ = false;
};

}  // namespace rollworks
