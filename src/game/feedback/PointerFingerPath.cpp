#include "game/feedback/PointerFingerPath.h"

#include <glm/common.hpp>
#include <optional>

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace rollworks {
namespace {

// The outermost enabled canvas above `node`: the one that lays the finger out.
Canvas* RootCanvasOf(Node& node) {
    Canvas* root = nullptr;
    for (Node* up = &node; up; up = up->parent())
        if (Canvas* canvas = up->GetComponent<Canvas>(); canvas && canvas->enabled()) root = canvas;
    return root;
}

glm::vec2 PivotOnScreen(const UiRect& rect) {
    const UiBox& box = rect.screenBox();
    return box.min + box.size() * rect.pivot;
}

std::optional<glm::vec2> SeenOnScreen(glm::vec3 world) {
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    const glm::vec3 screen = camera->WorldToScreenPoint(world, Input::ScreenSize());
    if (screen.z <= 0) return std::nullopt;
    return glm::vec2(screen);
}

}  // namespace

PointerFingerPath PointerFingerPath::For(UiRect& finger, const Node* pad, glm::vec3 target) {
    Node& node = finger.node();
    const PointerFingerPath inWorld{pad ? pad->worldPosition() : node.worldPosition(), target};
    Canvas* canvas = RootCanvasOf(node);
    const std::optional<glm::vec2> targetOnScreen = SeenOnScreen(target);
    if (!canvas || !targetOnScreen) return inWorld;

    // The hint that holds the finger has just been shown; lay it out before measuring.
    canvas->UpdateLayout(Input::ScreenSize());
    const glm::vec2 here = PivotOnScreen(finger);
    std::optional<glm::vec2> padOnScreen = here;
    if (pad) {
        const UiRect* padRect = pad->GetComponent<UiRect>();
        padOnScreen =
            padRect ? std::optional<glm::vec2>(padRect->screenBox().center()) : SeenOnScreen(pad->worldPosition());
    }
    if (!padOnScreen) return inWorld;

    // Screen pixels per unit of the finger's local position: its local position moves its
    // pivot in the parent's interface space, at the parent's scale.
    const glm::vec2 own = glm::vec2(node.localScale());
    if (glm::any(glm::lessThan(glm::abs(own), glm::vec2(1e-6f)))) return inWorld;
    const glm::vec2 perUnit = finger.worldScale() / own * canvas->scaleFactor();
    if (glm::any(glm::lessThan(glm::abs(perUnit), glm::vec2(1e-6f)))) return inWorld;
    const auto placeAt = [&](glm::vec2 screen) {
        const glm::vec3 local = node.localPosition() + glm::vec3((screen - here) / perUnit, 0);
        return node.parent() ? node.parent()->TransformPoint(local) : local;
    };
    return {placeAt(*padOnScreen), placeAt(*targetOnScreen)};
}

}  // namespace rollworks
