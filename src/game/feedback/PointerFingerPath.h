// The two ends of the tutorial finger's way from the drag pad to the target place. A finger on
// a screen canvas travels on the screen: from where the pad shows to where the target place
// shows through the main camera. Any other finger travels between the world points themselves.
#pragma once

#include <glm/vec3.hpp>

namespace rollworks {

class Node;
class UiRect;

struct PointerFingerPath {
    glm::vec3 from{0, 0, 0};  // world positions to move the finger's node between
    glm::vec3 to{0, 0, 0};

    // `pad` may be missing: the way then starts where the finger stands.
    static PointerFingerPath For(UiRect& finger, const Node* pad, glm::vec3 target);
};

}  // namespace rollworks
