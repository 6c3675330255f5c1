// Makes one physical press one pointer press. The window system reports a mouse and touches,
// and may copy each as the other (a touch also as a mouse click, a click also as a touch):
// copies are dropped, and while one device (or one finger) holds the pointer, presses by any
// other are ignored until it lets go. Positions arrive already in screen pixels.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Input.h"

namespace rollworks {

class PointerArbiter {
public:
    void MouseDown(glm::vec2 position, bool copiedFromTouch, std::vector<InputEvent>& out);
    void MouseMove(glm::vec2 position, bool copiedFromTouch, std::vector<InputEvent>& out);
    void MouseUp(glm::vec2 position, bool copiedFromTouch, std::vector<InputEvent>& out);
    void TouchDown(std::int64_t finger, glm::vec2 position, bool copiedFromMouse, std::vector<InputEvent>& out);
    void TouchMove(std::int64_t finger, glm::vec2 position, bool copiedFromMouse, std::vector<InputEvent>& out);
    void TouchUp(std::int64_t finger, glm::vec2 position, bool copiedFromMouse, std::vector<InputEvent>& out);
    // The window lost the pointer (focus loss): a held press ends where it was.
    void Release(std::vector<InputEvent>& out);

private:
    enum class Owner { None, Mouse, Touch };
    Owner owner_ = Owner::None;
    std::int64_t finger_ = 0;
    glm::vec2 last_{0, 0};
};

}  // namespace rollworks
