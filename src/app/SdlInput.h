// The window's input source: SDL keyboard, mouse and touch events turned into the core's
// input events (keys by the game's Key enum, the primary pointer in screen pixels with the
// origin at the bottom left), queued until the frame loop polls them.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "app/PointerArbiter.h"
#include "engine/core/Input.h"

namespace rollworks {

class SdlInput : public InputSource {
public:
    // Asks SDL not to copy touches into mouse events nor the reverse; the arbiter also drops
    // copies that arrive anyway. Call before SDL_Init.
    static void SetHints();
    static std::optional<Key> KeyOf(SDL_Keycode key);

    // `window` (points) and `drawable` (pixels) sizes map positions to screen pixels.
    void Handle(const SDL_Event& event, glm::ivec2 window, glm::ivec2 drawable);
    void ReleasePointer() { pointer_.Release(queued_); }
    void Poll(std::vector<InputEvent>& events) override;

private:
    PointerArbiter pointer_;
    std::vector<InputEvent> queued_;
};

}  // namespace rollworks
