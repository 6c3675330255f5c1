/*
 * Sorts SDL events into one queue: keys go in directly once KeyOf knows them, and pointer events
 * pass through the arbiter, which is given the same queue to append to. Positions are converted
 * before the arbiter sees them, so mouse and touch share one coordinate space. Poll then empties
 * the queue into the caller's list.
 */
#include "app/SdlInput.h"

namespace rollworks {

void SdlInput::SetHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// Goes by the key's meaning in the keyboard layout, not its place on the board. Keys without a
// case give nullopt and are ignored by Handle; the keypad's Enter is one, as SDL gives it a code
// of its own.
std::optional<Key> SdlInput::KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_a:
            return Key::A;
        case SDLK_g:
            return Key::G;
        case SDLK_r:
            return Key::R;
        case SDLK_s:
            return Key::S;
        case SDLK_y:
            return Key::Y;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
            return Key::Enter;
        case SDLK_F1:
            return Key::F1;
        default:
            return std::nullopt;
    }
}

void SdlInput::Handle(const SDL_Event& event, glm::ivec2 window, glm::ivec2 drawable) {
    // A window of 800 by 600 points with 1600 by 1200 pixels gives a ratio of 2, so a click at y
    // 100 from the top lands at (600 - 100) * 2 = 1000 from the bottom. A window without a size
    // uses 1 instead of dividing by zero.
    const glm::vec2 ratio = window.x > 0 && window.y > 0 ? glm::vec2(drawable) / glm::vec2(window) : glm::vec2(1);
    const auto fromWindow = [&](int x, int y) {
        return glm::vec2(static_cast<float>(x) * ratio.x, static_cast<float>(window.y - y) * ratio.y);
    };
    // SDL gives fingers as fractions of the window, y from the top: (0.25, 0.25) on 1600 by 1200
    // pixels becomes (400, 900).
    const auto fromTouch = [&](float x, float y) {
        return glm::vec2(x * static_cast<float>(drawable.x), (1 - y) * static_cast<float>(drawable.y));
    };
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key sends repeated key-downs; dropping them leaves one KeyDown per press.
            if (event.key.repeat) break;
            if (const auto key = KeyOf(event.key.keysym.sym))
                queued_.push_back(
                    {event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, *key});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                pointer_.MouseDown(fromWindow(event.button.x, event.button.y), event.button.which == SDL_TOUCH_MOUSEID,
                                   queued_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                pointer_.MouseUp(fromWindow(event.button.x, event.button.y), event.button.which == SDL_TOUCH_MOUSEID,
                                 queued_);
            break;
        case SDL_MOUSEMOTION:
            // Motion is passed on whether or not a button is down.
            pointer_.MouseMove(fromWindow(event.motion.x, event.motion.y), event.motion.which == SDL_TOUCH_MOUSEID,
                               queued_);
            break;
        case SDL_FINGERDOWN:
            pointer_.TouchDown(event.tfinger.fingerId, fromTouch(event.tfinger.x, event.tfinger.y),
                               event.tfinger.touchId == SDL_MOUSE_TOUCHID, queued_);
            break;
        case SDL_FINGERMOTION:
            pointer_.TouchMove(event.tfinger.fingerId, fromTouch(event.tfinger.x, event.tfinger.y),
                               event.tfinger.touchId == SDL_MOUSE_TOUCHID, queued_);
            break;
        case SDL_FINGERUP:
            pointer_.TouchUp(event.tfinger.fingerId, fromTouch(event.tfinger.x, event.tfinger.y),
                             event.tfinger.touchId == SDL_MOUSE_TOUCHID, queued_);
            break;
        default:
            break;
    }
}

void SdlInput::Poll(std::vector<InputEvent>& events) {
    // Appends, so events already in the caller's list stay; clearing afterwards delivers each
    // queued event once.
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

}  // namespace rollworks
