// The interface's event system, a frame system at the input phase. It reads the frame's
// pointer events in order, hit-tests the raycast targets top-most first and sends pointer
// down, up, click, begin drag, drag and end drag to the handlers under the pointer. Moves
// within one frame are sent as one drag event carrying their summed delta, so a drag turns
// the camera by the same amount at any mouse polling rate. After the late frame hooks it lays
// the canvases out again, so the renderer draws this frame's placement.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvent.h"

namespace rollworks {

class Graphic;
class Scene;

class UiEventSystem : public FrameSystem {
public:
    // Pixels the pointer must travel from its press before a drag begins.
    float dragThreshold = 10;

    void OnInput() override;
    void OnLateUpdate() override;
    void OnSceneUnloading(Scene&) override;

    // The raycast-target graphics under a screen point, top-most first, laid out for now.
    static std::vector<Graphic*> RaycastAll(const Scene& scene, glm::vec2 screenPoint);
    // Whether any interface element (a raycast target) of the active scene is under the point
    // or under the pointer; presses there are not taps on the 3D scene.
    static bool IsPointOverInterface(glm::vec2 screenPoint);
    static bool IsPointerOverInterface();

private:
    void PointerDown(Scene& scene, glm::vec2 position);
    void PointerMoved(Scene& scene);
    void PointerUp(Scene& scene, glm::vec2 position);
    void Reset();

    bool down_ = false;
    bool moved_ = false;  // unsent movement of this frame
    glm::vec2 position_{0, 0};
    glm::vec2 lastSent_{0, 0};
    PointerEventData data_;
    Ref<Node> pressReceiver_;
    Ref<Node> clickReceiver_;
    Ref<Node> dragReceiver_;
    bool eligibleForClick_ = false;
};

}  // namespace rollworks
