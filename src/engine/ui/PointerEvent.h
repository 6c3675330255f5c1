// The pointer events the interface sends, and what each one carries.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace rollworks {

enum class PointerEventType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

struct PointerEventData {
    glm::vec2 position{0, 0};       // screen pixels, origin bottom left
    glm::vec2 delta{0, 0};          // movement since the previous event of this press, pixels
    glm::vec2 pressPosition{0, 0};  // where the pointer went down
    bool dragging = false;
    Ref<Node> pressNode;    // the node that received the pointer down, if any
    Ref<Node> hoveredNode;  // the top-most hit graphic's node under the pointer, if any
};

// A component that receives pointer events. The event system sends an event to the nearest
// node, from the hit graphic upwards, that has an enabled handler for that event type, and
// there to every such handler.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool HandlesPointerEvent(PointerEventType type) const = 0;
    virtual void OnPointerEvent(PointerEventType type, PointerEventData& data) = 0;
};

}  // namespace rollworks

ROLLWORKS_ENUM_NAMES(rollworks::PointerEventType, "PointerDown", "PointerUp", "PointerClick", "BeginDrag", "Drag",
                     "EndDrag");
