// What the tutorial keeps of a purchase button while it pulses: the button, its control, the
// control node's scale before the pulse and the running pulse, so a press can undo it all.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/tween/Tween.h"

namespace rollworks {

class Button;
class InteractableButton;

struct PulsingButton {
    Ref<InteractableButton> button;
    Ref<Button> internalButton;
    glm::vec3 scaleBeforePulse{1, 1, 1};
    Tween pulse;
    Connection restoreConnection;  // the press that ends the pulse
    Connection lockConnection;     // the button becoming unpressable, which ends it too
};

}  // namespace rollworks
