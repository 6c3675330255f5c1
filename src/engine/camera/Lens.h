// What a virtual camera sees through: perspective field of view or orthographic size, and the
// clip planes. The brain copies the live camera's lens onto the real camera.
#pragma once

#include "engine/core/Reflect.h"

namespace rollworks {

struct Lens {
    bool orthographic = false;
    float fieldOfView = 60;      // degrees, vertical
    float orthographicSize = 5;  // half the view's height in world units
    float nearClip = 0.1f;
    float farClip = 500;

    void Reflect(Fields& f) {
        f("orthographic", orthographic);
        f("fieldOfView", fieldOfView);
        f("orthographicSize", orthographicSize);
        f("nearClip", nearClip);
        f("farClip", farClip);
    }
};

}  // namespace rollworks
